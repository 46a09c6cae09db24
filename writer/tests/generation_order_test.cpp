// What GravarArquivo does between the layouts: the sorted lists, the complements 56 after their
// items, the fiscal printer block in both modes with its orphans, and the 88 family.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include "common/error.h"
#include "line_helpers.h"
#include "temp_dir.h"
#include "writer/sintegra_file.h"

namespace sintegra {
namespace {

using teste::Analitico;
using teste::Dia;
using teste::LerArquivo;
using teste::LinhasCrLf;
using teste::Novo;
using teste::PastaTemporaria;
using teste::Pos;
using teste::TipoDaLinha;
using teste::TotaisDoRegistro90;

class Geracao : public ::testing::Test {
 protected:
  Geracao() { sintegra.Registro10.CNPJ = "12345678000190"; }

  std::vector<std::string> Gerar() {
    teste::Gravar(sintegra, arquivo, versao);
    return LinhasCrLf(LerArquivo(arquivo));
  }

  std::string Falha() {
    try {
      teste::Gravar(sintegra, arquivo, versao);
    } catch (const ErroSintegra& e) {
      return e.what();
    }
    return "";
  }

  // The lines whose type is in `tipos`, each shown as its type and the field that tells
  // the test's records apart (positions `de` to `ate` of that type, trimmed).
  struct Marca {
    std::string tipo;
    std::size_t de, ate;
  };
  static std::vector<std::string> Sequencia(const std::vector<std::string>& linhas,
                                            std::initializer_list<Marca> marcas) {
    std::vector<std::string> sequencia;
    for (const std::string& linha : linhas) {
      for (const Marca& m : marcas) {
        if (TipoDaLinha(linha) == m.tipo) {
          sequencia.push_back(m.tipo + " " + std::string(Aparar(Pos(linha, m.de, m.ate))));
        }
      }
    }
    return sequencia;
  }

  PastaTemporaria pasta;
  std::string arquivo = pasta.Arquivo("Sintegra.txt");
  VersaoValidador versao = VersaoValidador::Versao524;
  ArquivoSintegra sintegra;
};

using Seq = std::vector<std::string>;

TEST_F(Geracao, ListasOrdenadasPorDataEProdutosPorCodigoComoTexto) {
  for (unsigned dia : {5u, 1u, 3u}) {
    Novo(sintegra.Registros51, [&](Registro51& r) { r.DataDocumento = Dia(dia); });
  }
  for (unsigned dia : {10u, 5u}) {
    Novo(sintegra.Registros70, [&](Registro70& r) { r.DataDocumento = Dia(dia); });
    Novo(sintegra.Registros71, [&](Registro71& r) { r.DataDocumento = Dia(dia); });
    Novo(sintegra.Registros86, [&](Registro86& r) { r.DataRegistro = Dia(dia); });
  }
  for (const char* codigo : {"9", "10", "100"}) {
    Novo(sintegra.Registros75, [&](Registro75& r) { r.Codigo = codigo; });
  }
  // The inventory keeps the order in which products were added.
  for (const char* codigo : {"B", "A"}) {
    Novo(sintegra.Registros74, [&](Registro74& r) {
      r.Codigo = codigo;
      r.CodigoPosse = "1";
    });
  }
  EXPECT_EQ(Sequencia(Gerar(), {{"51", 31, 38},
                                {"70", 31, 38},
                                {"71", 31, 38},
                                {"74", 11, 24},
                                {"75", 19, 32},
                                {"86", 15, 22}}),
            (Seq{"51 20240301", "51 20240303", "51 20240305", "70 20240305", "70 20240310",
                 "71 20240305", "71 20240310", "74 B", "74 A", "75 10", "75 100", "75 9",
                 "86 20240305", "86 20240310"}));
}

TEST_F(Geracao, ItensPorParteSerieNumeroInteiroEItem) {
  struct Item {
    const char *parte, *serie, *numero;
    int item;
    const char* codigo;
  };
  const Item itens[] = {
      {"3", "1", "1", 1, "a"},
      {"2", "1", "5", 1, "b"},
      {"1", "2", "1", 1, "c"},
      {"1", "1", "1234567", 1, "d"},  // the largest number, though first as text
      {"1", "1", "99", 2, "e"},
      {"1", "1", "0099", 1, "f"},  // the same number as 99: the item decides
      {"1", "1", "100", 1, "g"},
      {"1", "1", "0", 5, "h"},
      {"1", "1", "099", 2, "i"},  // equal to e in every key
  };
  for (const Item& item : itens) {
    Novo(sintegra.Registros54, [&](Registro54& r) {
      r.CPFCNPJ = item.parte;
      r.Serie = item.serie;
      r.Numero = item.numero;
      r.NumeroItem = item.item;
      r.Codigo = item.codigo;
    });
  }
  Seq sequencia = Sequencia(Gerar(), {{"54", 38, 51}});
  ASSERT_EQ(sequencia.size(), 9u);
  // Records equal in every key may come in either order.
  EXPECT_EQ((std::set<std::string>{sequencia[2], sequencia[3]}),
            (std::set<std::string>{"54 e", "54 i"}));
  sequencia[2] = sequencia[3] = "54 e|i";
  EXPECT_EQ(sequencia,
            (Seq{"54 h", "54 f", "54 e|i", "54 e|i", "54 g", "54 d", "54 c", "54 b", "54 a"}));
}

TEST_F(Geracao, ComplementosSeguemCadaItemQueCombinam) {
  const auto item = [&](const char* parte, int numero_item, const char* codigo) {
    Novo(sintegra.Registros54, [&](Registro54& r) {
      r.CPFCNPJ = parte;
      r.CFOP = "5102";
      r.Modelo = "55";
      r.Serie = "1";
      r.Numero = "10";
      r.NumeroItem = numero_item;
      r.Codigo = codigo;
    });
  };
  item("2", 1, "Y1");  // another party, same invoice key: the tax id is not compared
  item("1", 2, "X2");
  item("1", 1, "X1");
  const auto complemento = [&](const char* cnpj, const char* cfop, const char* numero,
                               int numero_item, const char* codigo) {
    Novo(sintegra.Registros56, [&](Registro56& r) {
      r.Cnpj = cnpj;
      r.Cfop = cfop;
      r.Modelo = "55";
      r.Serie = "1";
      r.Numero = numero;
      r.NumeroItem = numero_item;
      r.Codigo = codigo;
    });
  };
  complemento("9", "5102", "10", 1, "V1");
  complemento("3", "5102", "10", 1, "V2");     // sorted before V1 by its tax id
  complemento("1", "5405", "10", 1, "CFOP");   // matches no item: not written
  complemento("1", "5102", "0010", 1, "NUM");  // numbers match as text only
  complemento("1", "5102", "10", 2, "V5");

  const auto linhas = Gerar();
  EXPECT_EQ(Sequencia(linhas, {{"54", 38, 51}, {"56", 38, 51}}),
            (Seq{"54 X1", "56 V2", "56 V1", "54 X2", "56 V5", "54 Y1", "56 V2", "56 V1"}));
  // Record 90 counts the records of the list, written or not.
  const auto totais = TotaisDoRegistro90(linhas);
  EXPECT_EQ(totais.at("54"), 3);
  EXPECT_EQ(totais.at("56"), 5);
}

// Four reductions, two of them for the same printer and day, and their analytic records.
void PreencherBloco60(ArquivoSintegra& s) {
  const auto reducao = [&](const char* serie, unsigned dia, int crz) {
    Novo(s.Registros60M, [&](Registro60M& r) {
      r.NumSerie = serie;
      r.Emissao = Dia(dia);
      r.CRZ = crz;
      r.ModeloDoc = "2D";
    });
  };
  reducao("S1", 6, 1);
  reducao("S1", 5, 9);
  reducao("S2", 5, 2);
  reducao("S1", 5, 3);  // same printer and day as the second: gets nothing
  for (auto [serie, dia, marca] :
       {std::tuple{"S1", 5u, "A1"}, {"S2", 5u, "A2"}, {"S1", 6u, "A3"}, {"S1", 5u, "A4"}}) {
    Analitico(s.Registros60A, serie, Dia(dia), [&](Registro60A& r) { r.StAliquota = marca; });
  }
  Analitico(s.Registros60D, "S2", Dia(5), [](Registro60D& r) { r.Codigo = "D1"; });
  Analitico(s.Registros60I, "S1", Dia(6), [](Registro60I& r) { r.Codigo = "I1"; });
  Analitico(s.Registros60I, "S1", Dia(5), [](Registro60I& r) { r.Codigo = "I2"; });
  Novo(s.Registros60R, [](Registro60R& r) { r.Codigo = "R1"; });
}

TEST_F(Geracao, Bloco60AgrupadoOuPlano) {
  const struct {
    VersaoValidador versao;
    Seq esperado;
  } casos[] = {
      // Each reduction (by day, then counter) followed by its own analytic records.
      {VersaoValidador::Versao524,
       {"60M 000002", "60A A2", "60D D1", "60M 000003", "60M 000009", "60A A1", "60A A4", "60I I2",
        "60M 000001", "60A A3", "60I I1", "60R R1"}},
      // Every reduction, then every analytic record in the order of its list.
      {VersaoValidador::Versao523,
       {"60M 000002", "60M 000003", "60M 000009", "60M 000001", "60A A1", "60A A2", "60A A3",
        "60A A4", "60D D1", "60I I1", "60I I2", "60R R1"}},
  };
  for (const auto& caso : casos) {
    versao = caso.versao;
    PreencherBloco60(sintegra);
    const auto linhas = Gerar();
    EXPECT_EQ(
        Sequencia(
            linhas,
            {{"60M", 49, 54}, {"60A", 32, 35}, {"60D", 32, 45}, {"60I", 43, 56}, {"60R", 10, 23}}),
        caso.esperado);
    EXPECT_EQ(TotaisDoRegistro90(linhas).at("60"), 12);
  }
}

TEST_F(Geracao, AnaliticoSemReducaoRecusadoSoNoModoAgrupado) {
  const std::string kSem = " sem registro 60M correspondente!\n05/03/2024 - ";
  const struct {
    std::function<void(ArquivoSintegra&)> preencher;
    std::string mensagem;
  } casos[] = {
      // The lookup compares the serial number as stored...
      {[](ArquivoSintegra& s) { Analitico(s.Registros60A, "S1 ", Dia(5)); },
       "Registro 60A" + kSem + "S1 "},
      // ...and the whole date value, time of day included.
      {[](ArquivoSintegra& s) {
         Analitico(s.Registros60A, "S1", DataHora::DeDataHora(2024, 3, 5, 3600));
       },
       "Registro 60A" + kSem + "S1"},
      // Records that would be placed come before the orphan: nothing is moved.
      {[](ArquivoSintegra& s) {
         Analitico(s.Registros60A, "S1", Dia(5));
         Analitico(s.Registros60D, "S1", Dia(5));
         Analitico(s.Registros60D, "S9", Dia(5));
       },
       "Registro 60D" + kSem + "S9"},
      // 60D orphans are found before 60I ones, whatever the order of addition.
      {[](ArquivoSintegra& s) {
         Analitico(s.Registros60I, "S8", Dia(5));
         Analitico(s.Registros60D, "S9", Dia(5));
       },
       "Registro 60D" + kSem + "S9"},
      {[](ArquivoSintegra& s) { Analitico(s.Registros60I, "S8", Dia(5)); },
       "Registro 60I" + kSem + "S8"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensagem);
    const auto reducao = [](ArquivoSintegra& s) {
      Novo(s.Registros60M, [](Registro60M& r) {
        r.NumSerie = "S1";
        r.Emissao = Dia(5);
        r.ModeloDoc = "2D";
      });
    };
    versao = VersaoValidador::Versao524;
    reducao(sintegra);
    caso.preencher(sintegra);
    EXPECT_EQ(Falha(), caso.mensagem);
    // The lists are emptied all the same, placed and unplaced records alike.
    EXPECT_EQ(sintegra.Registros60M.Quantidade() + sintegra.Registros60A.Quantidade() +
                  sintegra.Registros60D.Quantidade() + sintegra.Registros60I.Quantidade(),
              0);
    EXPECT_TRUE(pasta.Conteudo().empty());

    // The flat block looks nothing up.
    versao = VersaoValidador::Versao523;
    reducao(sintegra);
    caso.preencher(sintegra);
    const auto linhas = Gerar();
    EXPECT_EQ(TotaisDoRegistro90(linhas).at("60"),
              static_cast<long>(std::count_if(linhas.begin(), linhas.end(), [](const auto& l) {
                return l.rfind("60", 0) == 0;
              })));
    std::filesystem::remove(arquivo);
  }
}

TEST_F(Geracao, Familia88SegueChavesECondicoes) {
  using Ajuste = std::function<void(ArquivoSintegra&)>;
  const Ajuste listas = [](ArquivoSintegra& s) {
    Novo(s.Registros88Ean, [](Registro88Ean& r) { r.Codigo = 7; });
    Novo(s.Registros88C, [](Registro88C&) {});
    Novo(s.Registros88D, [](Registro88D&) {});
    Novo(s.Registros88E, [](Registro88E&) {});
    Novo(s.Registros88T, [](Registro88T&) {});
    Novo(s.Registros88SP02, [](Registro88SP02&) {});
    Novo(s.Registros88SP03, [](Registro88SP03&) {});
  };
  const Ajuste sem_chave = [](ArquivoSintegra& s) {
    Novo(s.Registros88STES, [](Registro88STES&) {});
    Novo(s.Registros88STITNF, [](Registro88STITNF&) {});
  };
  const struct {
    Ajuste ajuste;
    Seq tipos;  // the 88 lines of the file, with their lengths
  } casos[] = {
      {[](ArquivoSintegra&) {}, {}},
      // Filled lists with every switch off, and names made of blanks.
      {[&](ArquivoSintegra& s) {
         listas(s);
         s.Registro88EC.NomeContabilista = "  ";
         s.Registro88SF.NomeEmpresa = "\t";
       },
       {}},
      {[&](ArquivoSintegra& s) { sem_chave(s); }, {"88STES 79", "88STITNF 237"}},
      {[](ArquivoSintegra& s) { s.Registro88EC.NomeContabilista = "Maria"; }, {"88EC 126"}},
      {[](ArquivoSintegra& s) {
         s.Informa88SME = true;
         s.Informa88SMS = true;
       },
       {"88SME 126", "88SMS 126"}},
      {[&](ArquivoSintegra& s) {
         listas(s);
         s.InformaSapiMG = true;
       },
       {"88SP02 157", "88SP03 144"}},
      {[&](ArquivoSintegra& s) {
         listas(s);
         sem_chave(s);
         s.Registro88EC.NomeContabilista = "Maria";
         s.Registro88SF.NomeEmpresa = "Korvan";
         s.Informa88EAN = s.Informa88SME = s.Informa88SMS = s.Informa88C = s.InformaSapiMG = true;
       },
       {"88EAN 126", "88EC 126", "88SF 126", "88SME 126", "88SMS 126", "88C 126", "88D 126",
        "88E 126", "88T 126", "88SP02 157", "88SP03 144", "88STES 79", "88STITNF 237"}},
  };
  for (const auto& caso : casos) {
    ArquivoSintegra s;
    caso.ajuste(s);
    GravarArquivo(std::move(s), arquivo);
    const auto linhas = LinhasCrLf(LerArquivo(arquivo));
    Seq tipos;
    for (const auto& linha : linhas) {
      if (linha.rfind("88", 0) == 0) {
        tipos.push_back(TipoDaLinha(linha) + " " + std::to_string(linha.size()));
      }
    }
    EXPECT_EQ(tipos, caso.tipos);
    const auto totais = TotaisDoRegistro90(linhas);
    if (tipos.empty()) {
      EXPECT_EQ(totais.count("88"), 0u);
    } else {
      EXPECT_EQ(totais.at("88"), static_cast<long>(tipos.size()));
    }
    EXPECT_EQ(totais.at("99"), static_cast<long>(linhas.size()));
  }
}

}  // namespace
}  // namespace sintegra
