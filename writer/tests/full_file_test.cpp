// One file with every record type of the format at once: every line, its length, the order
// of the types and the closing record 90.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <memory>

#include "line_helpers.h"
#include "temp_dir.h"
#include "writer/verification/checker.h"
#include "writer/verification/report.h"
#include "writer/sintegra_file.h"

namespace sintegra {
namespace {

using teste::Analitico;
using teste::Dia;
using teste::LerArquivo;
using teste::LinhasCrLf;
using teste::Novo;
using teste::PastaTemporaria;
using teste::TipoDaLinha;
using teste::TotaisDoRegistro90;

// A month of a company of São Paulo that has a bit of everything, every record filled as a
// real one is: the file must pass the check with no erro.
void PreencherMes(ArquivoSintegra& s) {
  // The same CNPJ digits appear in record 55 and at the start of each record 90 line.
  s.Registro10.CNPJ = "12.345.678/0001-95";
  s.Registro10.Inscricao = "ISENTO";
  s.Registro10.RazaoSocial = "Comércio Ação";
  s.Registro10.Cidade = "São Paulo";
  s.Registro10.Estado = "SP";
  s.Registro10.DataInicial = Dia(1);
  s.Registro10.DataFinal = Dia(31);
  s.Registro10.CodigoConvenio = "3";
  s.Registro10.NaturezaInformacoes = "3";
  s.Registro10.FinalidadeArquivo = "1";
  s.Registro11.Responsavel = "João";

  // Two sales to a customer of the same state, the first one with its items.
  const auto nota = [](auto& r, unsigned dia) {
    r.CPFCNPJ = "11.444.777/0001-61";
    r.Inscricao = "123.456.785.016";
    r.DataDocumento = Dia(dia);
    r.Serie = "1";
    r.Numero = dia == 9 ? "10" : "11";
  };
  for (unsigned dia : {9u, 2u}) {
    Novo(s.Registros50, [&](Registro50& r) {
      nota(r, dia);
      r.UF = "SP";
      r.Modelo = "55";
      r.Cfop = "5.102";
      r.EmissorDocumento = "P";
      r.Situacao = "N";
    });
    Novo(s.Registros51, [&](Registro51& r) {
      nota(r, dia);
      r.Estado = "SP";
      r.CFOP = "5102";
      r.Situacao = "N";
    });
  }
  Novo(s.Registros53, [&](Registro53& r) {
    nota(r, 9);
    r.Estado = "SP";
    r.Modelo = "55";
    r.CFOP = "5102";
    r.Emitente = "P";
    r.Situacao = "N";
  });
  // Both items and record 56 refer to invoice "10", the one issued on day 9.
  const auto item = [](auto& r) {
    r.Modelo = "55";
    r.Serie = "1";
    r.Numero = "10";
    r.Codigo = "1";
  };
  // The items are added as item 2 and then item 1; in the expected order, record 56 (item 1) is
  // written between the two 54 lines.
  for (int n : {2, 1}) {
    Novo(s.Registros54, [&](Registro54& r) {
      item(r);
      r.CPFCNPJ = "11444777000161";
      r.CFOP = "5102";
      r.CST = "000";
      r.NumeroItem = n;
    });
  }
  Novo(s.Registros56, [&](Registro56& r) {
    item(r);
    r.Cnpj = "11444777000161";
    r.Cfop = "5102";
    r.Cst = "000";
    r.NumeroItem = 1;
    r.TipoOperacao = "1";
  });
  Novo(s.Registros55, [](Registro55& r) {
    r.CNPJ = "12345678000195";
    r.Inscricao = "INEXISTENTE";
    r.DataPagamento = Dia(10);
    r.UF = "SP";
    r.UFFavorecida = "RJ";
    r.Banco = 1;
    r.Agencia = 1234;
    r.Numero = "750001716804";
    r.Valor = 120;
    r.Vencimento = Dia(10);
    r.MesAno = "022024";
  });
  // The 60M records are added for day 6 and then day 5, but the expected order is day 5's 60M with
  // its two 60A and its 60D, followed by day 6's 60M with its 60I.
  for (unsigned dia : {6u, 5u}) {
    Novo(s.Registros60M, [&](Registro60M& r) {
      r.NumSerie = "BE0123";
      r.Emissao = Dia(dia);
      r.ModeloDoc = "2D";
    });
  }
  for (const char* aliquota : {"T18", "F"}) {
    Analitico(s.Registros60A, "BE0123", Dia(5), [&](Registro60A& r) { r.StAliquota = aliquota; });
  }
  Analitico(s.Registros60D, "BE0123", Dia(5), [](Registro60D& r) { r.Codigo = "1"; });
  Analitico(s.Registros60I, "BE0123", Dia(6), [](Registro60I& r) {
    r.ModeloDoc = "2D";
    r.Cupom = "181";
    r.Item = 1;
    r.Codigo = "2";
  });
  Novo(s.Registros60R, [](Registro60R& r) {
    r.MesAno = "032024";
    r.Codigo = "1";
    r.Aliquota = "1800";
  });
  Novo(s.Registros61, [](Registro61& r) {
    r.Emissao = Dia(7);
    r.Modelo = "65";
    r.Serie = "1";
    r.NumOrdemInicial = 1;
    r.NumOrdemFinal = 5;
  });
  for (const char* codigo : {"1", "2"}) {
    Novo(s.Registros61R, [&](Registro61R& r) {
      r.MesAno = "032024";
      r.Codigo = codigo;
    });
  }
  Novo(s.Registros70, [](Registro70& r) {
    r.CPFCNPJ = "11444777000161";
    r.Inscricao = "123456785016";
    r.DataDocumento = Dia(12);
    r.UF = "SP";
    r.Modelo = "57";
    r.Serie = "1";
    r.Numero = "500";
    r.Cfop = "1353";
    r.CifFobOutros = "1";
    r.Situacao = "N";
  });
  Novo(s.Registros71, [](Registro71& r) {
    r.CPFCNPJ = "11444777000161";
    r.Inscricao = "123456785016";
    r.DataDocumento = Dia(12);
    r.Modelo = "57";
    r.Serie = "1";
    r.Numero = "500";
    r.UF = "SP";
    r.CPFCNPJNF = "11444777000161";
    r.InscricaoNF = "123456785016";
    r.DataNF = Dia(11);
    r.ModeloNF = "55";
    r.SerieNF = "1";
    r.NumeroNF = "99";
    r.UFNF = "SP";
  });
  for (const char* codigo : {"2", "1", "2"}) {  // the second "2" is dropped
    Novo(s.Registros74, [&](Registro74& r) {
      r.Data = DataHora::DeData(2024, 2, 29);
      r.Codigo = codigo;
      r.CodigoPosse = "1";
    });
    Novo(s.Registros75, [&](Registro75& r) {
      r.DataInicial = Dia(1);
      r.DataFinal = Dia(31);
      r.Codigo = codigo;
      r.Descricao = "Café";
    });
  }
  Novo(s.Registros76, [](Registro76& r) {
    r.CPFCNPJ = "11444777000161";
    r.Inscricao = "123456785016";
    r.Modelo = 22;
    r.Numero = 77;
    r.Cfop = "1303";
    r.DataDocumento = Dia(15);
    r.Uf = "SP";
    r.Situacao = "N";
  });
  Novo(s.Registros77, [](Registro77& r) {
    r.CPFCNPJ = "11444777000161";
    r.Modelo = 22;
    r.Numero = 77;
    r.Cfop = "1303";
    r.NumeroItem = 1;
    r.Codigo = "1";
  });
  Novo(s.Registros85);
  Novo(s.Registros86);
  Novo(s.Registros88Ean);
  s.Registro88EC.NomeContabilista = "Maria";
  s.Registro88SF.NomeEmpresa = "Korvan";
  Novo(s.Registros88C, [](Registro88C& r) { r.CFOP = "5405"; });
  Novo(s.Registros88D, [](Registro88D& r) {
    r.Inscricao = "ISENTO";
    r.UF = "SP";
    r.EmissorDocumento = "P";
  });
  Novo(s.Registros88E);
  Novo(s.Registros88T, [](Registro88T& r) {
    r.UF = "SP";
    r.EmissorDocumento = "P";
  });
  Novo(s.Registros88SP02);
  Novo(s.Registros88SP03, [](Registro88SP03& r) {
    r.Ie = "ISENTO";
    r.Uf = "SP";
    r.Cfop = "1102";
    r.Emitente = "T";
  });
  Novo(s.Registros88STES);
  Novo(s.Registros88STITNF, [](Registro88STITNF& r) { r.CFOP = "1403"; });
  // With these flags set, the expected lines include 88SME and 88SMS, which no Novo call adds.
  s.Informa88EAN = s.Informa88SME = s.Informa88SMS = s.Informa88C = s.InformaSapiMG = true;
}

// The type under which record 90 counts a line.
std::string TipoDoTotal(const std::string& tipo) {
  // Subtypes of 60, 61 and 88 are totalled under their first two characters, so "60M" becomes "60"
  // and "88STES" becomes "88"; types such as "50" are returned unchanged.
  if (tipo.rfind("60", 0) == 0 || tipo.rfind("61", 0) == 0 || tipo.rfind("88", 0) == 0) {
    return tipo.substr(0, 2);
  }
  return tipo;
}

TEST(ArquivoCompleto, TodosOsTiposDeRegistro) {
  PastaTemporaria pasta;
  ArquivoSintegra sintegra;
  const std::string arquivo = pasta.Arquivo("Sintegra_01032024_31032024.txt");
  PreencherMes(sintegra);
  // The returned summary is compared below with the types actually read back from the file.
  const ResumoDoArquivo gravado = GravarArquivo(std::move(sintegra), arquivo);
  const std::string conteudo = LerArquivo(arquivo);
  // The last line must also end with CR LF.
  ASSERT_EQ(conteudo.substr(conteudo.size() - 2), "\r\n");
  const auto linhas = LinhasCrLf(conteudo);

  std::vector<std::string> tipos;
  for (const auto& linha : linhas)
    tipos.push_back(TipoDaLinha(linha));
  EXPECT_EQ(tipos, (std::vector<std::string>{
                       "10",     "11",     "50",     "50",       "51",  "51",  "53",  "54",
                       "56",     "54",     "55",     "60M",      "60A", "60A", "60D", "60M",
                       "60I",    "60R",    "61",     "61R",      "61R", "70",  "71",  "74",
                       "74",     "75",     "75",     "76",       "77",  "85",  "86",  "88EAN",
                       "88EC",   "88SF",   "88SME",  "88SMS",    "88C", "88D", "88E", "88T",
                       "88SP02", "88SP03", "88STES", "88STITNF", "90",  "90",  "90"}));

  // The summary of the run counts the lines of each type as the file holds them.
  std::vector<std::pair<std::string, std::int64_t>> resumo;
  // Types are counted in the order they first appear, so LinhasPorTipo must match both the counts
  // and that order.
  for (const auto& tipo : tipos) {
    auto par =
        std::find_if(resumo.begin(), resumo.end(), [&](const auto& p) { return p.first == tipo; });
    if (par == resumo.end()) par = resumo.emplace(resumo.end(), tipo, 0);
    ++par->second;
  }
  EXPECT_EQ(gravado.LinhasPorTipo, resumo);

  // Every line has 126 positions but those of the state schemes; accented letters are one
  // Windows-1252 byte each.
  const std::map<std::string, std::size_t> outros = {
      {"88SP02", 157}, {"88SP03", 144}, {"88STES", 79}, {"88STITNF", 237}};
  std::map<std::string, long> contados;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const auto outro = outros.find(tipos[i]);
    EXPECT_EQ(linhas[i].size(), outro == outros.end() ? 126u : outro->second) << linhas[i];
    // Records 10, 11 and 90 are left out because record 90 does not total them; this leaves 13
    // lines under 88, 7 under 60 and 3 under 61.
    if (tipos[i] != "10" && tipos[i] != "11" && tipos[i] != "90") ++contados[TipoDoTotal(tipos[i])];
  }
  // Accented letters are written as single Windows-1252 bytes, which keeps the line at 126
  // positions.
  EXPECT_NE(linhas[0].find("Com\xe9rcio A\xe7\xe3o"), std::string::npos);

  // Seventeen types: two type-totals lines (nine entries, then eight) and the grand total,
  // each ending with the number of 90 lines.
  const auto& tipos90 = linhas[linhas.size() - 3];
  const auto& tipos90b = linhas[linhas.size() - 2];
  // "90", the 14 CNPJ digits and the inscription padded to 14 positions take up the first 30
  // positions.
  EXPECT_EQ(tipos90.substr(0, 30), "9012345678000195ISENTO        ");
  // Each entry is the two-character type followed by an eight-digit count, 10 positions in all;
  // nine entries take 90 positions and the last 5 are spaces.
  EXPECT_EQ(tipos90.substr(30, 95),
            "5000000002"
            "5100000002"
            "5300000001"
            "5400000002"
            "5500000001"
            "5600000001"
            "6000000007"
            "6100000003"
            "7000000001"
            "     ");
  // Eight entries take 80 positions, and the remaining 15 are spaces.
  EXPECT_EQ(tipos90b.substr(30, 95),
            "7100000001"
            "7400000002"
            "7500000002"
            "7600000001"
            "7700000001"
            "8500000001"
            "8600000001"
            "8800000013"
            "               ");
  // The last position of every 90 line holds the number of 90 lines, which is 3.
  for (std::size_t i = linhas.size() - 3; i < linhas.size(); ++i) {
    EXPECT_EQ(linhas[i].back(), '3');
  }
  auto totais = TotaisDoRegistro90(linhas);
  // The "99" total counts every line of the file, including 10, 11 and the three 90 lines.
  EXPECT_EQ(totais["99"], static_cast<long>(linhas.size()));
  EXPECT_EQ(linhas.size(), 47u);
  totais.erase("99");
  // Once "99" is removed, each type's total must equal the lines actually counted under it.
  EXPECT_EQ(totais, contados);

  // The check of the file finds nothing to fix.
  const Verificacao verificacao = VerificarArquivo(arquivo);
  // The check reads the written file back; the grouped report is printed only if it finds errors
  // or warnings.
  EXPECT_EQ(verificacao.linhas, 47);
  EXPECT_EQ(verificacao.erros, 0) << RelatorioAgrupado(verificacao, {true});
  EXPECT_EQ(verificacao.avisos, 0) << RelatorioAgrupado(verificacao, {true});
}

}  // namespace
}  // namespace sintegra
