// Every rule of the check against a file that breaks it and the same file made right: the
// breaking file has the rule's finding at the expected line, the right one has no finding at
// all (no rule may find fault with a correct file).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "verification_fixtures.h"
#include "writer/verification/checker.h"
#include "writer/verification/rules.h"

namespace sintegra {
namespace {

using namespace teste;

// One rule's case: the breaking file must show the rule at linha, and the passing file, mostly
// Certo, must show nothing at all.
struct Caso {
  Regra regra;
  std::int64_t linha;  // of the finding in the breaking file; 0 for the file as a whole
  std::function<std::string()> quebra;
  std::function<std::string()> passa;
};

// Shorthands for single record lines from the fixtures, each taking an optional change to the
// record.
std::string L50(const std::function<void(Registro50&)>& ajuste = {}) {
  return LinhaRegistro50(Nota(ajuste));
}
std::string L54(const std::function<void(Registro54&)>& ajuste = {}) {
  return LinhaRegistro54(Item(ajuste));
}
std::string L75(const std::string& codigo = "18") {
  return LinhaRegistro75(Produto(codigo));
}
std::string L60R(const std::string& mes) {
  return LinhaRegistro60R({mes, "18", 1, 10, 10, "1800"});
}

// The file of the lines in Windows-1252 with one byte of one line replaced.
std::string ComByte(const std::vector<std::string>& linhas, std::size_t indice, std::size_t posicao,
                    char byte) {
  // Lines are converted first so that posicao counts bytes of the file as written; UTF-8 letters
  // would shift it. indice is 0-based, posicao 1-based.
  std::vector<std::string> convertidas;
  for (const std::string& linha : linhas)
    convertidas.push_back(Utf8ParaWindows1252(linha));
  convertidas[indice][posicao - 1] = byte;
  return Juntar(convertidas);
}

// The first line ended by LF alone, the others by CR LF.
std::string ComUmLf(const std::vector<std::string>& linhas, std::size_t indice) {
  std::string arquivo;
  for (std::size_t i = 0; i < linhas.size(); ++i)
    arquivo += Utf8ParaWindows1252(linhas[i]) + (i == indice ? "\n" : "\r\n");
  return arquivo;
}

// The lines of the usual file: 1 record 10, 2 record 11, 3 the 50, 4 the 54, 5 the 75, 6 and
// 7 record 90 (the type totals and the grand total).
const std::vector<Caso>& Casos() {
  // Built once on first use; each case builds its bytes only when the test calls it.
  static const std::vector<Caso> casos = {
      // --- Structure ---------------------------------------------------------------------
      {Regra::EstrTamanho, 3,
       [] {
         auto corpo = Venda();
         // A trailing space makes the 50 one byte longer than its layout.
         corpo[0] += " ";
         return Arquivo(corpo);
       },
       Certo},
      {Regra::EstrLinhaVazia, 8, [] { return Certo() + "\r\n"; }, Certo},
      {Regra::EstrFimLf, 0, [] { return Bytes(Linhas(Venda()), "\n"); }, Certo},
      {Regra::EstrFimMisto, 4, [] { return ComUmLf(Linhas(Venda()), 3); }, Certo},
      {Regra::EstrFimAusente, 7,
       [] {
         const std::string arquivo = Certo();
         return arquivo.substr(0, arquivo.size() - 2);
       },
       Certo},
      {Regra::EstrControle, 5, [] { return ComByte(Linhas(Venda()), 4, 60, '\0'); }, Certo},
      {Regra::EstrByteIndefinido, 5, [] { return ComByte(Linhas(Venda()), 4, 60, '\x81'); }, Certo},
      {Regra::EstrTipo, 6,
       [] {
         auto corpo = Venda();
         corpo.push_back("57" + Brancos(124));
         return Arquivo(corpo);
       },
       Certo},
      {Regra::EstrOrdem, 4,
       [] {
         return Arquivo({L54(), L50(), L75()});
       },
       Certo},
      {Regra::Estr10, 3,
       [] {
         auto corpo = Venda();
         corpo.insert(corpo.begin(), LinhaRegistro10(Empresa()));
         return Arquivo(corpo);
       },
       Certo},
      {Regra::Estr11, 3,
       [] {
         auto corpo = Venda();
         corpo.insert(corpo.begin(), LinhaRegistro11(Endereco()));
         return Arquivo(corpo);
       },
       Certo},
      {Regra::Estr90Ultimo, 8,
       [] {
         auto linhas = Linhas(Venda());
         linhas.push_back(L75("19"));
         return Bytes(linhas);
       },
       Certo},
      {Regra::Estr90Total, 6, [] { return Substituir(Certo(), "5400000001", "5400000002"); },
       Certo},
      {Regra::Estr90TotalGeral, 7, [] { return Substituir(Certo(), "9900000007", "9900000008"); },
       Certo},
      {Regra::Estr90Posicao126, 6,
       [] {
         auto linhas = Linhas(Venda());
         // Only the last byte of the first record 90 line changes.
         linhas[5].back() = '1';
         return Bytes(linhas);
       },
       Certo},
      {Regra::Estr90Informante, 6,
       [] {
         auto linhas = Linhas(Venda());
         // Both record 90 lines get the customer's CNPJ written from position 3, right after the
         // type.
         linhas[5] = Trocar(linhas[5], 3, kCnpjCliente);
         linhas[6] = Trocar(linhas[6], 3, kCnpjCliente);
         return Bytes(linhas);
       },
       Certo},
      // --- Fields ------------------------------------------------------------------------
      {Regra::CampoNumerico, 3,
       [] {
         // Written into the line, since the writer would not produce a comma in a numeric field.
         return Arquivo({Trocar(L50(), 57, "0000000100,00"), L54(), L75()});
       },
       Certo},
      {Regra::CampoData, 3,
       [] {
         // 31 February, written at position 31 of the 50.
         return Arquivo({Trocar(L50(), 31, "20240231"), L54(), L75()});
       },
       Certo},
      {Regra::CampoUf, 3,
       [] {
         return Arquivo({L50([](auto& r) { r.UF = "XX"; }), L54(), L75()});
       },
       Certo},
      {Regra::CampoCnpj, 3,
       [] {
         // The last digit of the CNPJ is changed in both the 50 and the 54, so the two still
         // agree.
         return Arquivo({L50([](auto& r) { r.CPFCNPJ = "11444777000162"; }),
                         L54([](auto& r) { r.CPFCNPJ = "11444777000162"; }), L75()});
       },
       [] {
         // A person: the CPF with three zeros on the left.
         return Arquivo({L50([](auto& r) {
                           r.CPFCNPJ = "52998224725";
                           r.Inscricao = "ISENTO";
                         }),
                         L54([](auto& r) { r.CPFCNPJ = "52998224725"; }), L75()});
       }},
      {Regra::CampoIe, 3,
       [] {
         // The customer's IE with its last digit changed.
         return Arquivo({L50([](auto& r) { r.Inscricao = "123456785017"; }), L54(), L75()});
       },
       Certo},
      {Regra::CampoCodigo, 3,
       [] {
         return Arquivo({L50([](auto& r) { r.EmissorDocumento = "X"; }), L54(), L75()});
       },
       Certo},
      // --- Period ------------------------------------------------------------------------
      {Regra::Per10, 1,
       [] {
         Registro10 r10 = Empresa();
         r10.DataFinal = Dia(30);
         return Arquivo(Venda(), r10);
       },
       Certo},
      {Regra::PerData, 3,
       [] {
         // A note dated 1 April, outside the March period.
         return Arquivo(
             {L50([](auto& r) { r.DataDocumento = DataHora::DeData(2024, 4, 1); }), L54(), L75()});
       },
       Certo},
      {Regra::PerMes, 3,
       [] {
         return Arquivo({L60R("042024"), L75()});
       },
       [] {
         return Arquivo({L60R("032024"), L75()});
       }},
      // --- CFOP --------------------------------------------------------------------------
      {Regra::CfopInvalido, 3,
       [] {
         // The same invalid CFOP on the 50 and the 54, so they still agree with each other.
         return Arquivo(
             {L50([](auto& r) { r.Cfop = "5100"; }), L54([](auto& r) { r.CFOP = "5100"; }), L75()});
       },
       Certo},
      {Regra::CfopSentido, 3,
       [] {
         // EmissorDocumento T paired with a CFOP beginning with 5 breaks the rule; the passing
         // file pairs T with 1102.
         return Arquivo({L50([](auto& r) { r.EmissorDocumento = "T"; }), L54(), L75()});
       },
       [] {
         return Arquivo({L50([](auto& r) {
                           r.EmissorDocumento = "T";
                           r.Cfop = "1102";
                         }),
                         L54([](auto& r) { r.CFOP = "1102"; }), L75()});
       }},
      {Regra::CfopUf, 3,
       [] {
         // A destination in RJ with its own valid IE, but a CFOP beginning with 5; the passing
         // file uses 6102.
         return Arquivo({L50([](auto& r) {
                           r.UF = "RJ";
                           r.Inscricao = kIeRio;
                         }),
                         L54(), L75()});
       },
       [] {
         return Arquivo({L50([](auto& r) {
                           r.UF = "RJ";
                           r.Inscricao = kIeRio;
                           r.Cfop = "6102";
                         }),
                         L54([](auto& r) { r.CFOP = "6102"; }), L75()});
       }},
      // --- Relations ---------------------------------------------------------------------
      {Regra::Rel51Sem50, 4,
       [] {
         // An IPI record for note 10241, which has no record 50.
         return Arquivo(
             {L50(), LinhaRegistro51(Ipi([](auto& r) { r.Numero = "10241"; })), L54(), L75()});
       },
       [] {
         return Arquivo({L50(), LinhaRegistro51(Ipi()), L54(), L75()});
       }},
      {Regra::Rel53Sem50, 4,
       [] {
         // The record 53 dated day 6, one day after its note.
         return Arquivo({L50(),
                         LinhaRegistro53(Substituicao([](auto& r) { r.DataDocumento = Dia(6); })),
                         L54(), L75()});
       },
       [] {
         return Arquivo({L50(), LinhaRegistro53(Substituicao()), L54(), L75()});
       }},
      {Regra::Rel54Sem50, 4,
       [] {
         return Arquivo({L50(), L54([](auto& r) { r.CFOP = "5405"; }), L75()});
       },
       Certo},
      {Regra::RelModelo, 4,
       [] {
         return Arquivo(
             {L50([](auto& r) { r.Modelo = "06"; }), L54([](auto& r) { r.Modelo = "06"; }), L75()});
       },
       Certo},
      {Regra::RelProdutoSem75, 4,
       [] {
         return Arquivo({L50(), L54([](auto& r) { r.Codigo = "19"; }), L75()});
       },
       Certo},
      {Regra::Rel75SemUso, 6,
       [] {
         return Arquivo({L50(), L54(), L75(), L75("19")});
       },
       Certo},
      {Regra::Rel60Sem60M, 3, [] { return Arquivo({LinhaRegistro60A(Totalizador(5))}); },
       [] {
         return Arquivo({LinhaRegistro60M(Reducao(5)), LinhaRegistro60A(Totalizador(5))});
       }},
      {Regra::Rel60ForaDoGrupo, 5,
       [] {
         // The 60A of day 5 after the 60M of day 6 breaks the rule; the passing file puts each 60A
         // right after its 60M.
         return Arquivo({LinhaRegistro60M(Reducao(5)), LinhaRegistro60M(Reducao(6)),
                         LinhaRegistro60A(Totalizador(5))});
       },
       [] {
         return Arquivo({LinhaRegistro60M(Reducao(5)), LinhaRegistro60A(Totalizador(5)),
                         LinhaRegistro60M(Reducao(6))});
       }},
      {Regra::Rel54Item, 5,
       [] {
         // Item 995 with every amount zero; the passing file uses 991 with the amount in
         // ValorDescontoDespesa.
         return Arquivo({L50(), L54(), L54([](auto& r) {
                           r.NumeroItem = 995;
                           r.CST = "";
                           r.Quantidade = r.Valor = r.BasedeCalculo = r.Aliquota = 0;
                         }),
                         L75()});
       },
       [] {
         // Freight: no product, a blank CST, the amount in the discount or expenses field.
         return Arquivo({L50(), L54(), L54([](auto& r) {
                           r.NumeroItem = 991;
                           r.CST = "";
                           r.Quantidade = r.Valor = r.BasedeCalculo = r.Aliquota = 0;
                           r.ValorDescontoDespesa = 10;
                         }),
                         L75()});
       }},
      {Regra::Rel5054Valor, 3,
       [] {
         return Arquivo({L50(), L54([](auto& r) { r.BasedeCalculo = 90; }), L75()});
       },
       Certo},
      // --- Amounts -----------------------------------------------------------------------
      {Regra::ValorIcmsBase, 3,
       [] {
         // ICMS of 118 on a base of 100 at 18%.
         return Arquivo({L50([](auto& r) { r.Icms = 118; }), L54(), L75()});
       },
       Certo},
      {Regra::ValorAliquota, 3,
       [] {
         // A rate of 27 while the note's ICMS stays 18 on 100.
         return Arquivo({L50([](auto& r) { r.Aliquota = 27; }), L54(), L75()});
       },
       Certo},
      {Regra::Valor61Numeracao, 3,
       [] {
         // The initial number is above the final one.
         return Arquivo({LinhaRegistro61(Nfce([](auto& r) {
           r.NumOrdemInicial = 20;
           r.NumOrdemFinal = 10;
         }))});
       },
       [] { return Arquivo({LinhaRegistro61(Nfce())}); }},
  };
  return casos;
}

// Lists every finding's code and message for failure output.
std::string Listar(const Verificacao& v) {
  std::string texto;
  for (const Achado& a : v.achados)
    texto += "  " + std::string(a.codigo) + ": " + a.mensagem + "\n";
  return texto;
}

// Other findings may appear in the breaking file, but each finding of this rule must carry the
// code and severity that Descrever gives and a non-empty message, while the passing file must have
// none at all.
TEST(RegrasDaVerificacao, CadaRegraQuebradaEAtendida) {
  for (const Caso& caso : Casos()) {
    const DescricaoRegra& regra = Descrever(caso.regra);
    SCOPED_TRACE(std::string(regra.codigo));
    const Verificacao quebra = VerificarBytes(caso.quebra());
    const bool achou = std::any_of(
        quebra.achados.begin(), quebra.achados.end(),
        [&](const Achado& a) { return a.regra == caso.regra && a.linha == caso.linha; });
    EXPECT_TRUE(achou) << "esperado na linha " << caso.linha << "; achados:\n" << Listar(quebra);
    for (const Achado& a : quebra.achados) {
      if (a.regra != caso.regra) continue;
      EXPECT_EQ(a.codigo, regra.codigo);
      EXPECT_EQ(a.gravidade, regra.gravidade);
      EXPECT_FALSE(a.mensagem.empty());
    }
    const Verificacao passa = VerificarBytes(caso.passa());
    EXPECT_TRUE(passa.achados.empty()) << Listar(passa);
    EXPECT_EQ(passa.erros + passa.avisos, 0);
  }
}

// Every rule of TodasAsRegras must appear in at least one case; a count of 1 in the set means
// present.
TEST(RegrasDaVerificacao, TodaRegraTemSeuCaso) {
  std::set<Regra> com_caso;
  for (const Caso& caso : Casos())
    com_caso.insert(caso.regra);
  for (const DescricaoRegra& regra : TodasAsRegras())
    EXPECT_TRUE(com_caso.count(regra.regra) == 1) << regra.codigo;
}

// Codes must not repeat, and every rule needs both a description and a reason (porque).
TEST(RegrasDaVerificacao, CodigosUnicosEComJustificativa) {
  std::set<std::string_view> codigos;
  for (const DescricaoRegra& regra : TodasAsRegras()) {
    EXPECT_TRUE(codigos.insert(regra.codigo).second) << regra.codigo;
    EXPECT_FALSE(regra.descricao.empty()) << regra.codigo;
    EXPECT_FALSE(regra.porque.empty()) << regra.codigo;
  }
}

}  // namespace
}  // namespace sintegra
