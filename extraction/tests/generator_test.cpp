// The generator of ERP databases: valid registration numbers and a month with every kind of
// document the file reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/error.h"
#include "erp/documents.h"
#include "erp/generator.h"
#include "extraction/tests/test_database.h"
#include "writer/check/state_registration.h"
#include "writer/check/tax_ids.h"

namespace sintegra {
namespace {

TEST(Documentos, DigitosVerificadores) {
  EXPECT_EQ(erp::Cnpj("112223330001"), "11222333000181");
  EXPECT_EQ(erp::Cpf("123456789"), "12345678909");
  for (const char* uf : {"SP", "PR", "RJ", "SC", "RS"}) {
    const std::string ie = erp::InscricaoEstadual(uf, 1234567);
    EXPECT_EQ(VerificarInscricao(uf, ie), SituacaoInscricao::valida) << uf << " " << ie;
    std::string errada = ie;
    errada.back() = errada.back() == '9' ? '0' : static_cast<char>(errada.back() + 1);
    EXPECT_EQ(VerificarInscricao(uf, errada), SituacaoInscricao::digito_invalido)
        << uf << " " << errada;
  }
}

TEST(Gerador, UmMesComTodosOsCasos) {
  teste::BancoTeste banco;
  erp::OpcoesGerador opcoes;
  opcoes.meses = 1;
  const erp::ResumoGeracao resumo = erp::GerarEmpresa(banco.Conexao(), opcoes);
  EXPECT_GT(resumo.compras, 30);
  EXPECT_GT(resumo.vendas, 100);
  EXPECT_GT(resumo.cuponsPdv, 400);
  auto contar = [&](const std::string& sql) {
    return std::stoi(teste::Linhas(banco.Conexao(), sql)[0][0]);
  };
  EXPECT_GT(contar("SELECT COUNT(*) FROM EMP_NFS_RETORNO WHERE NFSR_CANCELA_CODSTATUS = '135'"), 0);
  EXPECT_GT(contar("SELECT COUNT(*) FROM EMP_NFS_RETORNO WHERE NFSR_RECIBO_CODSTATUS = '110'"), 0);
  EXPECT_GT(contar("SELECT COUNT(*) FROM EMP_NFS_RETORNO WHERE NFSR_RECIBO_CODSTATUS = '0' "
                   "AND NFSR_FKNFS_ID IS NULL"),
            0);
  EXPECT_GT(contar("SELECT COUNT(*) FROM EMP_NFSLX"), 0);
  EXPECT_GT(contar("SELECT COUNT(*) FROM EMP_NFS WHERE NFS_NF_MODELO = '65'"), 0);
  EXPECT_GT(contar("SELECT COUNT(*) FROM EMP_PDV_RETORNO WHERE PDVR_FKPDV_ID IS NULL"), 0);
  EXPECT_EQ(contar("SELECT COUNT(DISTINCT ECFM_NUM_SERIE) FROM EMP_ECF_MODELO"), 2);
  EXPECT_GT(contar("SELECT COUNT(*) FROM EMP_GNRE"), 0);
  EXPECT_GT(contar("SELECT COUNT(*) FROM EMP_PRODUTO WHERE PRD_FKSIT_ID = 1 "
                   "AND PRD_ESTOQUE_ANTERIOR > 0"),
            0);
  // A sale authorised after midnight of the month's last day belongs to the next month.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM EMP_NFS_RETORNO WHERE NFSR_DATA_AUTORIZACAO >= "
                   "'2024-02-01'"),
            1);
  // Every document number and registration is valid.
  for (const auto& l : teste::Linhas(
           banco.Conexao(),
           "SELECT E.ENT_CNPJCPF, D.ENTDJ_INSCE, U.UF_APELIDO FROM ENT E "
           "JOIN ENT_DOC D ON D.ENTD_FKENT_ID = E.ENT_ID JOIN ENT_END EN ON EN.ENTE_FKENT_ID = "
           "E.ENT_ID AND EN.ENTE_TIPO = 1 JOIN CID C ON C.CID_ID = EN.ENTE_FKCID_ID "
           "JOIN UF U ON U.UF_ID = C.CID_FKUF_ID WHERE E.ENT_CNPJCPF IS NOT NULL")) {
    if (l[0].size() == 14) {
      EXPECT_TRUE(CnpjValido(l[0])) << l[0];
    } else {
      EXPECT_TRUE(CpfValido(l[0])) << l[0];
    }
    if (l[1] != "<NULL>" && !l[1].empty()) {
      EXPECT_EQ(VerificarInscricao(l[2], l[1]), SituacaoInscricao::valida) << l[2] << " " << l[1];
    }
  }
}

// A creation that fails halfway (here: months past the last date the database keeps) leaves no
// database behind that could pass for a company.
TEST(Gerador, FalhaNoMeioNaoDeixaBanco) {
  teste::PastaTemporaria pasta;
  fb::ParametrosConexao p;
  p.banco = pasta.Arquivo("METADE.FDB");
  p.usuario = "SYSDBA";
  erp::OpcoesGerador opcoes;
  opcoes.anoInicial = 9999;
  opcoes.mesInicial = 12;
  opcoes.meses = 1;
  EXPECT_THROW(erp::CriarBancoErp(p, "WIN1252", opcoes), ErroSintegra);
  EXPECT_FALSE(std::filesystem::exists(p.banco));
}

}  // namespace
}  // namespace sintegra
