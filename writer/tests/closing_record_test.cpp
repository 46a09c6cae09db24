/*
 * Checks the closing record 90 that LinhasRegistro90 builds from TotaisRegistro90. The fixture
 * fills lists with default records and compares either whole lines or the first entry at columns
 * 31 to 40. Each line starts with the 30 characters of kInicio and holds up to nine ten-character
 * entries of type and count. It is then padded with blanks and ends with the number of 90 lines.
 * In every test here the general 99 entry sits on its own last line, and its total counts the 10,
 * 11 and 90 lines as well as the records.
 */
#include <gtest/gtest.h>

#include <memory>

#include "writer/closing_totals.h"

namespace sintegra {
namespace {

class Registro90 : public ::testing::Test {
 protected:
  // The CNPJ is given with punctuation, and kInicio expects its 14 digits followed by the
  // registration left-aligned in 14 columns.
  Registro90() {
    sintegra.Registro10.CNPJ = "12.345.678/0001-90";
    sintegra.Registro10.Inscricao = "ISENTO";
  }

  // Rebuilt on each call from the current fixture and versao, so a test can change either between
  // calls.
  std::vector<std::string> Linhas() {
    return LinhasRegistro90(sintegra.Registro10, TotaisRegistro90(sintegra, versao));
  }

  // Only the number of entries matters to the totals, so default-constructed records suffice.
  template <class Lista>
  static void Adicionar(Lista& lista, int quantos) {
    for (int i = 0; i < quantos; ++i) {
      lista.Adicionar(std::make_unique<typename Lista::Registro>());
    }
  }

  static constexpr const char* kInicio = "9012345678000190ISENTO        ";
  ArquivoSintegra sintegra;
  VersaoValidador versao = VersaoValidador::Versao524;
};

TEST_F(Registro90, ArquivoSemListasTemUmaLinha) {
  const auto linhas = Linhas();
  ASSERT_EQ(linhas.size(), 1u);
  // 10, 11 and this single 90 line give the total of 3.
  EXPECT_EQ(linhas[0], std::string(kInicio) + "9900000003" + std::string(85, ' ') + "1");
}

TEST_F(Registro90, TotaisPorTipoEGeral) {
  Adicionar(sintegra.Registros50, 3);
  const auto linhas = Linhas();
  ASSERT_EQ(linhas.size(), 2u);
  // 3 records of 50, the 2 header lines and 2 lines of 90 make 7.
  EXPECT_EQ(linhas[0], std::string(kInicio) + "5000000003" + std::string(85, ' ') + "2");
  EXPECT_EQ(linhas[1], std::string(kInicio) + "9900000007" + std::string(85, ' ') + "2");
}

TEST_F(Registro90, GrupoDoEmissorDeCupomContaTudoSobOTipo60) {
  auto m1 = std::make_unique<Registro60M>();
  Adicionar(m1->Regs60A, 2);
  auto m2 = std::make_unique<Registro60M>();
  Adicionar(m2->Regs60I, 1);
  sintegra.Registros60M.Adicionar(std::move(m1));
  sintegra.Registros60M.Adicionar(std::move(m2));
  Adicionar(sintegra.Registros60R, 1);
  // Under Versao524 the 60 entry takes each reduction with the records held inside it, plus 60R: 2
  // reductions + 2 + 1 inner records + 1 60R = 6.
  EXPECT_EQ(Linhas()[0].substr(30, 10), "6000000006");

  // Analytic records not yet placed under their reduction count too.
  Adicionar(sintegra.Registros60D, 2);
  EXPECT_EQ(Linhas()[0].substr(30, 10), "6000000008");

  // The flat block counts only the flat lists.
  versao = VersaoValidador::Versao523;
  // Records inside the reductions no longer count: 2 reductions, 2 flat 60D and 1 60R.
  EXPECT_EQ(Linhas()[0].substr(30, 10), "6000000005");
}

TEST_F(Registro90, ResumosSemMestreContamSoNoTotalGeral) {
  Adicionar(sintegra.Registros60R, 2);
  Adicionar(sintegra.Registros61R, 3);
  const auto linhas = Linhas();
  ASSERT_EQ(linhas.size(), 1u);  // no 60 nor 61 entry
  // 2 + 3 records, 2 header lines and 1 closing line.
  EXPECT_EQ(linhas[0].substr(30, 10), "9900000008");

  Adicionar(sintegra.Registros61, 1);
  const auto com61 = Linhas();
  ASSERT_EQ(com61.size(), 2u);
  // A 61 entry appears and takes in the 61R lines: 1 + 3.
  EXPECT_EQ(com61[0].substr(30, 10), "6100000004");
  EXPECT_EQ(com61[1].substr(30, 10), "9900000010");
}

TEST_F(Registro90, Familia88SegueAsChaves) {
  sintegra.Informa88SME = true;
  sintegra.Informa88SMS = true;
  Adicionar(sintegra.Registros88C, 4);  // switch off: neither written nor counted
  Adicionar(sintegra.Registros88SP02, 1);
  Adicionar(sintegra.Registros88STES, 2);          // no switch
  sintegra.Registro88EC.NomeContabilista = "   ";  // blank: no line
  // Counts SME, SMS and the two 88STES lines; the switched-off lists and the blank name add
  // nothing.
  EXPECT_EQ(Linhas()[0].substr(30, 10), "8800000004");

  sintegra.Registro88EC.NomeContabilista = "Maria";
  sintegra.Registro88SF.NomeEmpresa = "Korvan";
  sintegra.Informa88C = true;
  sintegra.InformaSapiMG = true;
  auto ean = std::make_unique<Registro88Ean>();
  sintegra.Registros88Ean.Adicionar(std::move(ean));  // switch off
  // The accountant and the software house add 1 each, and the four 88C and one 88SP02 add 5: 4 + 7
  // = 11.
  EXPECT_EQ(Linhas()[0].substr(30, 10), "8800000011");
  sintegra.Informa88EAN = true;
  EXPECT_EQ(Linhas()[0].substr(30, 10), "8800000012");
}

TEST_F(Registro90, MaisDeNoveTiposUsamMaisLinhas) {
  Adicionar(sintegra.Registros50, 1);
  Adicionar(sintegra.Registros51, 1);
  Adicionar(sintegra.Registros53, 1);
  Adicionar(sintegra.Registros54, 1);
  Adicionar(sintegra.Registros55, 1);
  Adicionar(sintegra.Registros56, 1);
  Adicionar(sintegra.Registros70, 1);
  Adicionar(sintegra.Registros71, 1);
  Adicionar(sintegra.Registros74, 1);
  Adicionar(sintegra.Registros86, 2);
  const auto linhas = Linhas();
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[0],
            std::string(kInicio) +
                "50000000015100000001530000000154000000015500000001560000000170000000017100000001"
                "7400000001" +
                std::string(5, ' ') + "3");
  // The tenth type starts a second line; the first line ends, after nine entries, in 5 blanks and
  // the count 3.
  EXPECT_EQ(linhas[1], std::string(kInicio) + "8600000002" + std::string(85, ' ') + "3");
  // 2 header lines + 11 records + 3 closing lines.
  EXPECT_EQ(linhas[2], std::string(kInicio) + "9900000016" + std::string(85, ' ') + "3");
  for (const auto& linha : linhas)
    EXPECT_EQ(linha.size(), 126u);
}

TEST_F(Registro90, NoveTiposCabemEmUmaLinha) {
  Adicionar(sintegra.Registros50, 1);
  Adicionar(sintegra.Registros51, 1);
  Adicionar(sintegra.Registros53, 1);
  Adicionar(sintegra.Registros54, 1);
  Adicionar(sintegra.Registros55, 1);
  Adicionar(sintegra.Registros56, 1);
  Adicionar(sintegra.Registros70, 1);
  Adicionar(sintegra.Registros71, 1);
  Adicionar(sintegra.Registros74, 1);
  const auto linhas = Linhas();
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].size(), 126u);
  EXPECT_EQ(linhas[0].substr(120), "     2");
  // 9 records, 2 header lines and 2 closing lines.
  EXPECT_EQ(linhas[1].substr(30, 10), "9900000013");
}

}  // namespace
}  // namespace sintegra
