// What the writer's fields refuse, as the user reads it, and what they turn into something a
// fixed-width line can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/error.h"
#include "line_helpers.h"
#include "temp_dir.h"
#include "writer/sintegra_file.h"

namespace sintegra {
namespace {

using teste::Dia;
using teste::LerArquivo;
using teste::LinhasCrLf;
using teste::Novo;
using teste::PastaTemporaria;
using teste::TotaisDoRegistro90;

// A writer with a valid header and one valid invoice with one item.
void PreencherValido(ArquivoSintegra& s) {
  // Every field here is valid, so each case below fails only because of the one field its ajuste
  // changes; the CNPJ and the name keep their punctuation and accents as a user would type them.
  s.Registro10.CNPJ = "12.345.678/0001-90";
  s.Registro10.Inscricao = "ISENTO";
  s.Registro10.RazaoSocial = "Comércio Ação";
  s.Registro10.Estado = "SP";
  s.Registro10.DataInicial = Dia(1);
  s.Registro10.DataFinal = Dia(31);
  s.Registro11.Responsavel = "João";
  // The item repeats the invoice's CNPJ, model and number "1654", so the refused cases can change
  // one of the two records and leave the other as written here.
  Novo(s.Registros50, [](Registro50& r) {
    r.CPFCNPJ = "98.765.432/0001-10";
    r.DataDocumento = Dia(5);
    r.Modelo = "55";
    r.Numero = "1654";
    r.Cfop = "5.102";
    // The negative case reuses this amount with its sign flipped, which is why its message reads
    // "-1.531,24", with dot thousands and a comma before the cents.
    r.ValorContabil = 1531.24;
  });
  Novo(s.Registros54, [](Registro54& r) {
    r.CPFCNPJ = "98.765.432/0001-10";
    r.Modelo = "55";
    r.Numero = "1654";
    r.CFOP = "5.102";
    r.NumeroItem = 1;
    r.Codigo = "P1";
    r.Quantidade = 2;
  });
}

// One refused input: ajuste breaks a single field of the valid writer, and mensagem is the whole
// text that ErroSintegra's what() must return, not a fragment of it.
struct Recusa {
  std::function<void(ArquivoSintegra&)> ajuste;
  std::string mensagem;
};

// Each case starts from a fresh folder and a fresh valid writer, so a refusal in one case cannot
// affect the file or the message of the next.
TEST(CamposRecusados, TabelaDeEntradasRuins) {
  const Recusa casos[] = {
      // Letters and signs in numeric fields, after the punctuation the kind removes.
      {[](ArquivoSintegra& s) { teste::Elemento(s.Registros54, 0).Numero = "AB1654"; },
       "Registro 54, campo \"Número\" (posições 22 a 27): \"AB1654\" não é numérico."},
      {[](ArquivoSintegra& s) { teste::Elemento(s.Registros50, 0).Cfop = "5.1O2"; },
       "Registro 50, campo \"CFOP\" (posições 52 a 55): \"5.1O2\" não é numérico."},
      {[](ArquivoSintegra& s) { s.Registro10.CNPJ = "12.345.678/0001-9O"; },
       "Registro 10, campo \"CNPJ\" (posições 3 a 16): \"12.345.678/0001-9O\" não é numérico."},
      {[](ArquivoSintegra& s) { s.Registro11.Telefone = "+55 11 3333-4444"; },
       "Registro 11, campo \"Telefone\" (posições 115 a 126): \"+55 11 3333-4444\" não é "
       "numérico."},
      {[](ArquivoSintegra& s) { teste::Elemento(s.Registros50, 0).Modelo = "-5"; },
       "Registro 50, campo \"Modelo\" (posições 41 a 42): \"-5\" não é numérico."},
      {[](ArquivoSintegra& s) { s.Registro10.Telefone = "Fax 3333-4444"; },
       "Registro 10, campo \"Fax\" (posições 98 a 107): \"Fax 3333-4444\" não é numérico."},
      {[](ArquivoSintegra& s) { Novo(s.Registros55, [](Registro55& r) { r.MesAno = "03/2024"; }); },
       "Registro 55, campo \"Mês e ano de referência\" (posições 91 a 96): \"03/2024\" não é "
       "numérico."},
      // Control characters and bytes that are not UTF-8 are not digits either; the message
      // shows them as a space and a "?".
      {[](ArquivoSintegra& s) { s.Registro11.Cep = "01310\n100"; },
       "Registro 11, campo \"CEP\" (posições 79 a 86): \"01310 100\" não é numérico."},
      {[](ArquivoSintegra& s) {
         // The length 5 keeps the NUL inside the string, where a plain literal would end at it;
         // the literal is split after "\0" so that the following "54" is not read as part of an
         // octal escape.
         teste::Elemento(s.Registros50, 0).Numero = std::string(
             "16\0"
             "54",
             5);
       },
       "Registro 50, campo \"Número\" (posições 46 a 51): \"16 54\" não é numérico."},
      {[](ArquivoSintegra& s) { teste::Elemento(s.Registros54, 0).Numero = "16\xc0\xaf"; },
       "Registro 54, campo \"Número\" (posições 22 a 27): \"16??\" não é numérico."},
      // Below zero where the layout has no sign, written as the user reads amounts.
      {[](ArquivoSintegra& s) { teste::Elemento(s.Registros50, 0).ValorContabil = -1531.24; },
       "Registro 50, campo \"Valor total\" (posições 57 a 69): \"-1.531,24\" não pode ser "
       "negativo."},
      {[](ArquivoSintegra& s) { teste::Elemento(s.Registros54, 0).Quantidade = -0.5; },
       "Registro 54, campo \"Quantidade\" (posições 52 a 62): \"-0,500\" não pode ser negativo."},
      {[](ArquivoSintegra& s) { teste::Elemento(s.Registros54, 0).NumeroItem = -5; },
       "Registro 54, campo \"Número do item\" (posições 35 a 37): \"-5\" não pode ser negativo."},
      {[](ArquivoSintegra& s) {
         // Record 74 is added only for this case, with its code and possession filled, so that the
         // negative quantity is the sole fault and shows as "-1.000.000,000".
         Novo(s.Registros74, [](Registro74& r) {
           r.Codigo = "P1";
           r.CodigoPosse = "1";
           r.Quantidade = -1000000;
         });
       },
       "Registro 74, campo \"Quantidade\" (posições 25 a 37): \"-1.000.000,000\" não pode ser "
       "negativo."},
      {[](ArquivoSintegra& s) {
         // The 60M record is added only here, so the negative COO is the one thing wrong in that
         // record.
         Novo(s.Registros60M, [](Registro60M& r) {
           r.ModeloDoc = "2D";
           r.CooInicial = -1;
         });
       },
       "Registro 60M, campo \"COO inicial\" (posições 37 a 42): \"-1\" não pode ser negativo."},
      {[](ArquivoSintegra& s) {
         s.Registro88EC.NomeContabilista = "Maria";
         s.Registro88EC.AlteraContabilista = -1;
       },
       "Registro 88EC, campo \"Indicador de alteração\" (posição 126): \"-1\" não pode ser "
       "negativo."},
      {[](ArquivoSintegra& s) { teste::Elemento(s.Registros50, 0).ValorContabil = std::nan(""); },
       "Registro 50, campo \"Valor total\" (posições 57 a 69): \"nan\" não é numérico."},
      {[](ArquivoSintegra& s) {
         // Positions 31 to 38 hold a date as eight digits with a four-digit year, so year 10000
         // cannot fit; the message shows it as 01/01/10000.
         teste::Elemento(s.Registros50, 0).DataDocumento = DataHora::DeData(10000, 1, 1);
       },
       "Registro 50, campo \"Data de emissão ou recebimento\" (posições 31 a 38): "
       "\"01/01/10000\" não é uma data válida."},
      // Digits too long for a field that is never cut: the line check shows the whole line.
      {[](ArquivoSintegra& s) { s.Registro11.Cep = "013101000"; },
       "Registro inválido!\nDeve conter 126 posições. \nRegistro: 11" + std::string(34, ' ') +
           "00000" + std::string(22 + 15, ' ') + "013101000Jo\xc3\xa3o" + std::string(24, ' ') +
           "000000000000\npossui 127 posições."},
      {[](ArquivoSintegra& s) {
         // A 15-digit product code in a field that is never cut pushes the line to 80 positions
         // against the 79 it must have; the 18991230 in the message is the date an empty DataHora
         // is written as.
         Novo(s.Registros88STES, [](Registro88STES& r) { r.CodigoProduto = std::string(15, '1'); });
       },
       "Registro inválido!\nDeve conter 79 posições. \nRegistro: 88STES00000000000000"
       "18991230111111111111111" +
           std::string(37, '0') + "\npossui 80 posições."},
  };
  // n numbers the cases so that SCOPED_TRACE names the failing one by its index in the table.
  int n = 0;
  for (const Recusa& caso : casos) {
    SCOPED_TRACE("caso " + std::to_string(n++));
    // A new folder for each case lets the emptiness check at the end see only what this case
    // wrote.
    PastaTemporaria pasta;
    ArquivoSintegra s;
    PreencherValido(s);
    // The ajuste runs after PreencherValido so it replaces a valid value rather than being
    // overwritten by one.
    caso.ajuste(s);
    try {
      // The writer is moved in and not touched afterwards; a refusal must surface as an
      // ErroSintegra thrown from this call.
      GravarArquivo(std::move(s), pasta.Arquivo("Sintegra.txt"));
      // Reaching this line means the bad field was accepted and a file was written.
      ADD_FAILURE() << "o arquivo foi gerado";
    } catch (const ErroSintegra& e) {
      // The whole text is compared, so positions, field names and the way the value is shown must
      // all match.
      EXPECT_EQ(std::string(e.what()), caso.mensagem);
    }
    EXPECT_TRUE(pasta.Conteudo().empty());  // no file, whole or partial
  }
}

// Text fields take anything: control characters become spaces and what Windows-1252 cannot
// hold becomes "?", one position each, so the file keeps its lines, its line count and its
// record 90 true.
TEST(CamposRecusados, TextoRuimNaoQuebraOArquivo) {
  PastaTemporaria pasta;
  ArquivoSintegra s;
  const std::string arquivo = pasta.Arquivo("Sintegra.txt");
  PreencherValido(s);
  // CR and LF become two spaces and the tab becomes one, giving "Maria  Silva ME" at the same
  // length as the input.
  s.Registro10.RazaoSocial = "Maria\r\nSilva\tME";
  // Each of the four bytes that do not form valid UTF-8 becomes its own "?", so the name keeps one
  // position per byte.
  s.Registro11.Responsavel = "Ana \xc0\xaf\xc0\xaf";
  // The explicit length keeps the NUL, which becomes a space: "Rua Um".
  s.Registro11.Endereco = std::string("Rua\0Um", 6);
  teste::Elemento(s.Registros50, 0).Inscricao = "ISENTO\n";
  teste::Elemento(s.Registros50, 0).ValorContabil = 0;
  teste::Elemento(s.Registros50, 0).Icms = -0.004;  // rounds to zero: zero, not an error
  Novo(s.Registros75, [](Registro75& r) {
    r.Codigo = "P1\x1b";
    r.Descricao = "Caf\xc3\xa9 \xc2\x85 \xe2\x86\x92 \xed\xa0\x80 \x7f fim";
  });
  // No exception is expected: unlike numeric fields, text fields accept any of these bytes.
  GravarArquivo(std::move(s), arquivo);

  const std::string conteudo = LerArquivo(arquivo);
  const auto linhas = LinhasCrLf(conteudo);
  // Seven lines only if no CR or LF from the text produced an extra line.
  ASSERT_EQ(linhas.size(), 7u);  // 10, 11, 50, 54, 75 and two 90
  for (const std::string& linha : linhas) {
    EXPECT_EQ(linha.size(), 126u) << linha;
    for (char c : linha)
      EXPECT_GE(static_cast<unsigned char>(c), 0x20) << linha;
  }
  // One LF per line means every LF in the file ends a line and none comes from a field.
  EXPECT_EQ(std::count(conteudo.begin(), conteudo.end(), '\n'), 7);
  // The grand total in record 90 must still match the real number of lines after the replacements.
  EXPECT_EQ(TotaisDoRegistro90(linhas).at("99"), 7);
  EXPECT_EQ(linhas[0].substr(30, 35), "Maria  Silva ME" + std::string(20, ' '));
  EXPECT_EQ(linhas[1].substr(2, 34), "Rua Um" + std::string(28, ' '));
  EXPECT_EQ(linhas[1].substr(86, 28), "Ana ????" + std::string(20, ' '));
  EXPECT_EQ(linhas[2].substr(16, 14), "ISENTO        ");
  // A 13-position amount of the 50 line, filled from 0 and -0.004, comes out as plain zeros with
  // no sign and no error.
  EXPECT_EQ(linhas[2].substr(82, 13), std::string(13, '0'));
  EXPECT_EQ(linhas[4].substr(18, 14), "P1            ");
  // The 53-position description: each replacement takes exactly one position, and the rest is
  // padded with 35 spaces.
  EXPECT_EQ(linhas[4].substr(40, 53), "Caf\xe9   ? ???   fim" + std::string(35, ' '));
}

}  // namespace
}  // namespace sintegra
