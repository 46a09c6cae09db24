// Whole files of generated companies as the state's validator reads them: the demo month and a
// large month, every group ticked, checked by the file's own properties.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/session.h"
#include "app/tests/file_acceptance.h"
#include "erp/generator.h"
#include "extraction/tests/test_database.h"
#include "writer/format.h"

namespace app {
namespace {

namespace st = sintegra::teste;

// The totals of the invoices of the period, in cents as the file writes them, selected as the
// file selects them: purchases by movement, sales by issue.
std::map<std::string, std::int64_t> TotaisDasNotas(sintegra::fb::Conexao& conexao,
                                                   const Geracao& p) {
  std::map<std::string, std::int64_t> totais;
  for (const st::Linha& l : st::Linhas(
           conexao,
           "SELECT E.ENT_CNPJCPF, NE.NFE_MODELONF, NE.NFE_NF, NE.NFE_VLRNF FROM EMP_ENTRADA NE\n"
           "  JOIN ENT E ON E.ENT_ID = NE.NFE_FKEMITENTE_ID\n"
           " WHERE NE.NFE_DTMOVIMENTO >= CAST(? AS DATE)\n"
           "   AND NE.NFE_DTMOVIMENTO < CAST(? AS DATE) + 1\n"
           "UNION ALL\n"
           "SELECT E.ENT_CNPJCPF, RET.NFSR_NF_MODELO, RET.NFSR_NF_NUMERO, NS.NFS_VLR_TOTAL_NF\n"
           "  FROM EMP_NFS NS JOIN EMP_NFS_RETORNO RET ON RET.NFSR_FKNFS_ID = NS.NFS_ID\n"
           "  JOIN ENT E ON E.ENT_ID = NS.NFS_FKCLIENTE_ID\n"
           " WHERE NS.NFS_PED_DTEMISSAO >= CAST(? AS DATE)\n"
           "   AND NS.NFS_PED_DTEMISSAO < CAST(? AS DATE) + 1",
           {p.DataInicial, p.DataFinal, p.DataInicial, p.DataFinal})) {
    totais[teste::NotaNoArquivo(l[0], l[1], l[2])] +=
        std::stoll(sintegra::DigitosValor(std::stod(l[3]), sintegra::Padrao::DuasCasas));
  }
  return totais;
}

// The file of February 2024 with every group and the inventory of 31/01, of a company
// generated with `opcoes`.
void ConferirFevereiro(const sintegra::erp::OpcoesGerador& opcoes) {
  st::BancoTeste banco("WIN1252");
  sintegra::erp::GerarEmpresa(banco.Conexao(), opcoes);
  st::PastaTemporaria pasta;
  Geracao p;
  p.DataInicial = st::Dia(1, 2, 2024);
  p.DataFinal = st::Dia(29, 2, 2024);
  p.DataInventario = st::Dia(31, 1, 2024);
  p.Grupos = ConjuntoDeGrupos::Todos();
  p.Responsavel = "Conferência";
  p.Pasta = pasta.Caminho();
  const auto totais = TotaisDasNotas(banco.Conexao(), p);
  banco.Desconectar();
  const std::string ini = pasta.Arquivo("dbxconnections.ini");
  st::GravarArquivo(ini, "[KORVANEMPRESARIAL]\nDatabase=" + banco.Caminho() +
                             "\nUser_Name=SYSDBA\nServerCharSet=WIN1252\n");
  Sessao sessao(ini);
  ASSERT_TRUE(sessao.Conectado()) << sessao.ErroDeConexao();
  const std::string arquivo = sessao.Gerar(p).Caminho;
  EXPECT_EQ(teste::ProblemasDoArquivo(arquivo, totais), std::vector<std::string>{});
}

TEST(ArquivoAceito, MesDaEmpresaDeDemonstracao) {
  sintegra::erp::OpcoesGerador opcoes;
  opcoes.meses = 3;
  ConferirFevereiro(opcoes);
}

TEST(ArquivoAceito, MesGrandeGerado) {
  sintegra::erp::OpcoesGerador opcoes;
  opcoes.meses = 2;
  opcoes.escala = 10;
  ConferirFevereiro(opcoes);
}

}  // namespace
}  // namespace app
