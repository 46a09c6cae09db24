// The generation run through a real session on a real database, and the command line run as
// the program it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/tests/shop.h"
#include "app/tests/summary_properties.h"
#include "common/error.h"
#include "common/text.h"
#include "erp/generator.h"
#include "extraction/tests/test_database.h"
#include "writer/verification/checker.h"
#include "writer/verification/report.h"

namespace app {
namespace {

namespace teste = sintegra::teste;
using fixture::Loja;
using teste::LerArquivo;
using teste::LinhasCrLf;

// February of 2024 with the groups ticked on a first start, the file in `pasta`.
Geracao Fevereiro(const std::filesystem::path& pasta) {
  Geracao p;
  p.DataInicial = teste::Dia(1, 2, 2024);
  p.DataFinal = teste::Dia(29, 2, 2024);
  p.Responsavel = "Maria Digitada";
  p.Pasta = pasta;
  return p;
}

std::vector<std::string> Tipos(const std::string& arquivo) {
  std::vector<std::string> tipos;
  for (const auto& linha : LinhasCrLf(LerArquivo(arquivo)))
    tipos.push_back(linha.substr(0, 2));
  return tipos;
}

TEST(Geracao, ArquivoComONomeDasDatasDigitadasEOsTotais) {
  Loja loja;
  Sessao sessao(loja.Ini());
  ASSERT_TRUE(sessao.Conectado()) << sessao.ErroDeConexao();
  EXPECT_EQ(sessao.RazaoSocial(), "Mercantil Ipê Amarelo Ltda");
  EXPECT_EQ(sessao.Responsavel(), "José da Conceição");

  std::vector<std::string> etapas;
  const ResultadoGeracao r =
      sessao.Gerar(Fevereiro(loja.Saida()), [&](std::string_view e) { etapas.emplace_back(e); });
  EXPECT_EQ(r.Caminho, loja.Arquivo("Sintegra_01022024_29022024.txt"));
  EXPECT_EQ(etapas, (std::vector<std::string>{"Registros 10 e 11", "Registros 50", "Registros 54",
                                              "Gravando o arquivo", "Verificando o arquivo"}));
  const auto linhas = LinhasCrLf(LerArquivo(r.Caminho));
  std::int64_t total = 0;
  for (const auto& [tipo, quantas] : r.LinhasPorTipo)
    total += quantas;
  EXPECT_EQ(total, static_cast<std::int64_t>(linhas.size()));
  // The written file checked, as korvan-sintegra verificar checks it.
  EXPECT_EQ(r.FalhaDaVerificacao, "");
  EXPECT_EQ(r.Verificacao.linhas, total);
  EXPECT_EQ(sintegra::RelatorioAgrupado(r.Verificacao),
            sintegra::RelatorioAgrupado(sintegra::VerificarArquivo(r.Caminho)));
  EXPECT_NE(linhas[1].find("Maria Digitada"), std::string::npos);  // the name as typed
}

TEST(Geracao, SemGruposSoCabecalhoEEncerramento) {
  Loja loja;
  Sessao sessao(loja.Ini());
  Geracao p = Fevereiro(loja.Saida());
  p.Grupos = {};
  p.DataInicial = p.DataFinal = teste::Dia(29, 2, 2024);  // a period of one day
  const ResultadoGeracao r = sessao.Gerar(p);
  EXPECT_EQ(Tipos(r.Caminho), (std::vector<std::string>{"10", "11", "90"}));
  EXPECT_EQ(std::filesystem::path(r.Caminho).filename(), "Sintegra_29022024_29022024.txt");
}

TEST(Geracao, FalhaNaoDeixaArquivoNemRegistrosParaAProxima) {
  // A purchase of March at a rate of 100%: its record 50 does not fit the rate field.
  Loja loja(
      "INSERT INTO EMP_ENTRADA (NFE_ID, NFE_FKEMITENTE_ID, NFE_DTMOVIMENTO, NFE_MODELONF, "
      "NFE_SERIENF, NFE_NF, NFE_EMISSOR_DOCUMENTO, NFE_VLRNF) VALUES (90, 10, "
      "'2024-03-04 09:00:00', '55', 1, 9090, 'T', 10);\n"
      "INSERT INTO EMP_ENTRADAI (NFEI_ID, NFEI_NFE_ID, NFEI_FKPRD_ID, NFEI_PRD_NUMERO_ORDEM, "
      "NFEI_LKNAT_CODIGO, NFEI_PRDQTDEMOV, NFEI_VLRITEMNF, NFEI_ICMSAL00) VALUES (90, 90, 1, 1, "
      "'1.102', 1, 10, 100);\n");
  Sessao sessao(loja.Ini());
  const std::string anterior = "arquivo bom de uma geração anterior\r\n";
  teste::GravarArquivo(loja.Arquivo("Sintegra_01032024_31032024.txt"), anterior);

  Geracao marco = Fevereiro(loja.Saida());
  marco.DataInicial = teste::Dia(1, 3, 2024);
  marco.DataFinal = teste::Dia(31, 3, 2024);
  try {
    sessao.Gerar(marco);
    FAIL() << "a alíquota de 100% não cabe no registro 50";
  } catch (const sintegra::ErroSintegra& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Registro inválido!", 0), 0u) << e.what();
  }
  EXPECT_EQ(LerArquivo(loja.Arquivo("Sintegra_01032024_31032024.txt")), anterior);

  // The next run reports only what it builds itself: the form paid in February.
  Geracao so55 = Fevereiro(loja.Saida());
  so55.Grupos = {};
  so55.Grupos.Incluir(Grupo::R55);
  const ResultadoGeracao r = sessao.Gerar(so55);
  EXPECT_EQ(Tipos(r.Caminho), (std::vector<std::string>{"10", "11", "55", "90", "90"}));
  EXPECT_EQ(loja.Conteudo().size(), 3u);  // the ini, the earlier file and this run's file
}

// 60A, 60D and 60I records are placed under their reduction Z when the file is written: with
// "Gerar 60M" not ticked the first of them stops the run, and no file is written.
TEST(Geracao, AnaliticosDoEcfSemReducaoZ) {
  Loja loja;
  Sessao sessao(loja.Ini());
  const std::string ecf = "\n01/02/2024 - BE091210100011204567";
  struct Caso {
    Grupo grupo;
    std::string mensagem;
  };
  for (const Caso& caso :
       {Caso{Grupo::R60A, "Registro 60A sem registro 60M correspondente!" + ecf},
        Caso{Grupo::R60D, "Registro 60D sem registro 60M correspondente!" + ecf},
        Caso{Grupo::R60I, "Registro 60I sem registro 60M correspondente!" + ecf}}) {
    Geracao p = Fevereiro(loja.Saida());
    p.Grupos = {};
    p.Grupos.Incluir(caso.grupo);
    p.Grupos.Incluir(Grupo::R60R);  // 60R stands apart and needs no reduction
    try {
      sessao.Gerar(p);
      ADD_FAILURE() << CodigoDoGrupo(caso.grupo);
    } catch (const sintegra::ErroSintegra& e) {
      EXPECT_EQ(e.what(), caso.mensagem);
    }
  }
  EXPECT_EQ(loja.Conteudo().size(), 1u);  // the ini alone

  // With the reductions each day's records follow their reduction; 60R comes after the block,
  // and the products of their items have their 75.
  Geracao p = Fevereiro(loja.Saida());
  p.Grupos = {};
  for (Grupo g : {Grupo::R60M, Grupo::R60A, Grupo::R60I, Grupo::R60D, Grupo::R60R})
    p.Grupos.Incluir(g);
  std::vector<std::string> tipos;
  for (const auto& linha : LinhasCrLf(LerArquivo(sessao.Gerar(p).Caminho)))
    tipos.push_back(linha.rfind("60M", 0) == 0  ? linha.substr(0, 11)
                    : linha.rfind("60", 0) == 0 ? linha.substr(0, 3)
                                                : linha.substr(0, 2));
  EXPECT_EQ(tipos,
            (std::vector<std::string>{"10", "11", "60M20240201", "60A", "60D", "60I", "60M20240229",
                                      "60D", "60I", "60R", "60R", "75", "75", "90", "90"}));
}

// Bad data in the database ends the run with a message that names the value and its column;
// an earlier file of the period stays as it was, and no other file appears.
TEST(Geracao, DadoInvalidoNoBancoDizQualENaoTocaNoArquivoAnterior) {
  struct Caso {
    std::string ajuste;
    Grupo grupo;
    std::string mensagem;  // empty: the run succeeds
  };
  const std::vector<Caso> casos = {
      {"UPDATE EMP_ECF_MODELO SET ECFM_NUM_ORDEM = 'A1' WHERE ECFM_ID = 2", Grupo::R60M,
       "Número de ordem do ECF não é um número inteiro: \"A1\" (EMP_ECF_MODELO.ECFM_NUM_ORDEM, "
       "ECF BE091210100011204567 de 29/02/2024)."},
      {"UPDATE EMP_ECF_MODELO SET ECFM_NUM_ORDEM = NULL WHERE ECFM_ID = 1", Grupo::R60M,
       "Número de ordem do ECF não é um número inteiro: \"\" (EMP_ECF_MODELO.ECFM_NUM_ORDEM, "
       "ECF BE091210100011204567 de 01/02/2024)."},
      {"UPDATE EMP_PDV_RETORNO SET PDVR_NF_NUMERO = '1000O6' WHERE PDVR_ID = 6", Grupo::R61,
       "Número inicial das NFC-e não é um número inteiro: \"1000O6\" "
       "(EMP_NFS_RETORNO.NFSR_NF_NUMERO ou EMP_PDV_RETORNO.PDVR_NF_NUMERO, NFC-e de 06/02/2024, "
       "série 101)."},
      {"UPDATE EMP_PDVI SET PDVI_ICMS_PER_ALQ = NULL WHERE PDVI_ID = 6", Grupo::R61R,
       "Alíquota do ICMS não informada (EMP_NFSI.NFSI_ICMS_PER_ALQ ou EMP_PDVI.PDVI_ICMS_PER_ALQ, "
       "NFC-e do produto 1 em 02/2024)."},
      // The sign of an amount is never dropped.
      {"UPDATE EMP_ENTRADA SET NFE_VLRNF = -1531.24 WHERE NFE_ID = 4", Grupo::R50,
       "Valor contábil negativo: -1531.24 (EMP_ENTRADA.NFE_VLRNF, nota de compra 777 série 1 de "
       "10/02/2024, CNPJ/CPF 60316111000133)."},
      // Under the Simples Nacional the rate is not reported, so none is needed.
      {"UPDATE EMP_PDVI SET PDVI_ICMS_PER_ALQ = NULL WHERE PDVI_ID = 6;\n"
       "UPDATE ENT_DOC SET ENTDJ_CRT = '1' WHERE ENTD_FKENT_ID = 1",
       Grupo::R61R, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ajuste);
    Loja loja(caso.ajuste);
    Sessao sessao(loja.Ini());
    const std::string arquivo = loja.Arquivo("Sintegra_01022024_29022024.txt");
    const std::string anterior = "arquivo bom de uma geração anterior\r\n";
    teste::GravarArquivo(arquivo, anterior);
    Geracao p = Fevereiro(loja.Saida());
    p.Grupos = {};
    p.Grupos.Incluir(caso.grupo);
    if (caso.mensagem.empty()) {
      EXPECT_NO_THROW(sessao.Gerar(p));
      continue;
    }
    try {
      sessao.Gerar(p);
      ADD_FAILURE() << "a geração devia falhar";
    } catch (const sintegra::ErroSintegra& e) {
      EXPECT_EQ(e.what(), caso.mensagem);
    }
    EXPECT_EQ(LerArquivo(arquivo), anterior);
    EXPECT_EQ(loja.Conteudo().size(), 2u);  // the ini and the earlier file
  }
}

// The demo company with every group ticked: every line has 126 positions, the record types
// come in the file's order (each 60A, 60D and 60I under the reduction of its printer and day),
// and record 90 counts what the file holds.
TEST(Geracao, EmpresaDeDemonstracaoComTodosOsGrupos) {
  teste::BancoTeste banco("WIN1252");
  sintegra::erp::OpcoesGerador opcoes;
  opcoes.meses = 2;  // January and February of 2024
  sintegra::erp::GerarEmpresa(banco.Conexao(), opcoes);
  banco.Desconectar();
  teste::PastaTemporaria pasta;
  const std::string ini = pasta.Arquivo("dbxconnections.ini");
  teste::GravarArquivo(ini, "[KORVANEMPRESARIAL]\nDatabase=" + banco.Caminho() +
                                "\nUser_Name=SYSDBA\nServerCharSet=WIN1252\n");
  Sessao sessao(ini);
  ASSERT_TRUE(sessao.Conectado()) << sessao.ErroDeConexao();
  Geracao p = Fevereiro(pasta.Caminho());
  p.Grupos = ConjuntoDeGrupos::Todos();
  p.DataInventario = teste::Dia(31, 1, 2024);
  p.ValorInventario = ValorDoInventario::CustoMedio;
  const std::string arquivo = sessao.Gerar(p).Caminho;
  const auto linhas = LinhasCrLf(LerArquivo(arquivo));

  // The summaries one per key with their own figures, the inventory dated 31/01.
  EXPECT_EQ(fixture::ProblemasDosResumos(arquivo, "20240131"), std::vector<std::string>{});

  // The order of the record types in the file; the 60M, 60A, 60D and 60I lines form one block.
  const std::vector<std::string> ordem = {"10", "11",  "50", "51",  "53", "54", "55",
                                          "60", "60R", "61", "61R", "74", "75", "90"};
  auto tipo = [](const std::string& linha) {
    if (linha.rfind("60R", 0) == 0 || linha.rfind("61R", 0) == 0) return linha.substr(0, 3);
    return linha.substr(0, 2);
  };
  std::map<std::string, std::int64_t> quantas;  // lines per type of record 90
  std::size_t posicao = 0;
  std::string reducao;  // date and serial number of the last 60M
  char analitico = 'A';
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const std::string& linha = linhas[i];
    SCOPED_TRACE(std::to_string(i + 1) + ": " + linha);
    ASSERT_EQ(linha.size(), 126u);  // one byte per character in Windows-1252
    const auto achado =
        std::find(ordem.begin() + static_cast<long>(posicao), ordem.end(), tipo(linha));
    ASSERT_NE(achado, ordem.end()) << "fora de ordem";
    posicao = static_cast<std::size_t>(achado - ordem.begin());
    if (linha[0] == '6' && linha[1] == '0' && linha[2] != 'R') {
      if (linha[2] == 'M') {
        reducao = linha.substr(3, 28);
        analitico = 'A';
      } else {
        EXPECT_EQ(linha.substr(3, 28), reducao) << "sob a redução do seu ECF e dia";
        EXPECT_GE(linha[2] == 'A'   ? 0
                  : linha[2] == 'D' ? 1
                                    : 2,
                  analitico == 'A'   ? 0
                  : analitico == 'D' ? 1
                                     : 2);
        analitico = linha[2];
      }
    }
    ++quantas[linha.substr(0, 2)];
  }
  // Every group gave lines on the demo company.
  for (const std::string& t : ordem) {
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [&](const std::string& l) {
      return tipo(l) == t;
    })) << t;
  }

  // Record 90: the totals per type, then the grand total, with the number of 90 lines at 126.
  const std::int64_t linhas90 = quantas["90"];
  ASSERT_EQ(linhas90, 2);
  std::map<std::string, std::int64_t> informadas;
  const std::string& totais = linhas[linhas.size() - 2];
  for (std::size_t c = 30; c + 10 <= 125 && totais[c] != ' '; c += 10)
    informadas[totais.substr(c, 2)] = std::stoll(totais.substr(c + 2, 8));
  quantas.erase("10");
  quantas.erase("11");
  quantas.erase("90");
  EXPECT_EQ(informadas, quantas);
  const std::string& geral = linhas.back();
  EXPECT_EQ(geral.substr(30, 2), "99");
  EXPECT_EQ(std::stoll(geral.substr(32, 8)), static_cast<std::int64_t>(linhas.size()));
  EXPECT_EQ(totais.back(), '2');
  EXPECT_EQ(geral.back(), '2');
}

// The products of the file: one 75 for each product code its records cite, and none other; the
// values from the inventory's products when it is generated, else from the movement of the
// period. A product without ICMS row (3) has its 75 with rate 0.
TEST(Geracao, ProdutosDoInventarioOuDoMovimento) {
  Loja loja;
  Sessao sessao(loja.Ini());
  struct Caso {
    ConjuntoDeGrupos grupos;
    std::vector<std::string> produtos;
  };
  for (const Caso& caso : {
           Caso{{Grupo::R61R}, {}},  // no consumer e-invoice authorised in January
           Caso{{Grupo::R54}, {"1", "2", "5"}},
           Caso{{Grupo::R54, Grupo::R61R}, {"1", "2", "5"}},
           Caso{{Grupo::R61R, Grupo::R74}, {"1", "2", "3", "5"}},  // every active product
           Caso{{Grupo::R50, Grupo::R61}, {}},
       }) {
    Geracao p = Fevereiro(loja.Saida());
    p.DataInicial = teste::Dia(1, 1, 2024);
    p.DataFinal = teste::Dia(31, 1, 2024);
    p.DataInventario = teste::Dia(31, 12, 2023);
    p.Grupos = caso.grupos;
    std::vector<std::string> produtos;
    for (const auto& linha : LinhasCrLf(LerArquivo(sessao.Gerar(p).Caminho))) {
      if (linha.rfind("75", 0) == 0)
        produtos.push_back(std::string(sintegra::Aparar(linha.substr(18, 14))));
    }
    EXPECT_EQ(produtos, caso.produtos);
  }
  // The products of February's consumer e-invoices, product 3 among them.
  Geracao p = Fevereiro(loja.Saida());
  p.Grupos = {Grupo::R61R};
  std::vector<std::string> produtos;
  for (const auto& linha : LinhasCrLf(LerArquivo(sessao.Gerar(p).Caminho))) {
    if (linha.rfind("75", 0) == 0) {
      produtos.push_back(std::string(sintegra::Aparar(linha.substr(18, 14))) + " " +
                         linha.substr(104, 4));
    }
  }
  EXPECT_EQ(produtos, (std::vector<std::string>{"1 1800", "2 0700", "3 0000"}));
}

// A stock sold beyond what was bought goes to the file as zero, never with its sign dropped,
// and the run tells which products they were.
TEST(Geracao, EstoqueNegativoZeradoEListado) {
  Loja loja;
  Sessao sessao(loja.Ini());
  Geracao p = Fevereiro(loja.Saida());
  p.Grupos = {};
  p.Grupos.Incluir(Grupo::R74);
  p.DataInventario = teste::Dia(31, 1, 2024);
  const ResultadoGeracao r = sessao.Gerar(p);
  ASSERT_EQ(r.EstoqueNegativo.size(), 1u);
  EXPECT_EQ(r.EstoqueNegativo[0].Codigo, "2");
  EXPECT_EQ(r.EstoqueNegativo[0].Quantidade, "-4");
  const auto linhas = LinhasCrLf(LerArquivo(r.Caminho));
  std::int64_t linha_do_produto = 0;
  int linhas_do_produto = 0;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    if (linhas[i].rfind("74202401312 ", 0) == 0) {  // dated with the inventory, product 2
      EXPECT_EQ(linhas[i].substr(24, 26), std::string(26, '0'));
      linha_do_produto = static_cast<std::int64_t>(i) + 1;
      ++linhas_do_produto;
    }
  }
  ASSERT_EQ(linhas_do_produto, 1);

  // The check of the file tells it too, at the product's line, among the file's own findings.
  std::vector<const sintegra::Achado*> negativos;
  for (const sintegra::Achado& a : r.Verificacao.achados) {
    if (a.codigo == "GER-ESTOQUE-NEGATIVO") negativos.push_back(&a);
  }
  ASSERT_EQ(negativos.size(), 1u);
  const sintegra::Achado* achado = negativos[0];
  EXPECT_FALSE(achado->regra.has_value());  // not a rule of the file: the run knows it
  EXPECT_EQ(achado->gravidade, sintegra::Gravidade::aviso);
  EXPECT_EQ(achado->linha, linha_do_produto);
  EXPECT_EQ(achado->registro, "74");
  EXPECT_EQ(achado->campo, "Quantidade");
  EXPECT_EQ(achado->origem, "produto 2");
  EXPECT_EQ(achado->mensagem,
            "Linha " + std::to_string(linha_do_produto) +
                ", registro 74, Quantidade (posições 25 a 37): o estoque na data do inventário "
                "(31/01/2024) é de -4, informado como zero porque o arquivo não tem sinal; "
                "confira no ERP as entradas e as saídas do produto (produto 2).");
  EXPECT_EQ(r.Verificacao.avisos, sintegra::VerificarArquivo(r.Caminho).avisos + 1);
  EXPECT_NE(sintegra::RelatorioAgrupado(r.Verificacao)
                .find("aviso GER-ESTOQUE-NEGATIVO (1 ocorrência): produto com estoque negativo "
                      "na data do inventário, informado no registro 74 com quantidade e valor "
                      "zero\n  " +
                      achado->mensagem + "\n"),
            std::string::npos);
}

TEST(Geracao, SemConexao) {
  teste::PastaTemporaria pasta;
  Sessao sessao(pasta.Arquivo("nao-existe.ini"));
  EXPECT_FALSE(sessao.Conectado());
  EXPECT_TRUE(sessao.FalhaDeConexao());
  EXPECT_NE(sessao.ErroDeConexao().find("nao-existe.ini"), std::string::npos);
  EXPECT_EQ(sessao.RazaoSocial(), "");
  EXPECT_EQ(sessao.Responsavel(), "");
  EXPECT_THROW(sessao.Gerar(Fevereiro(pasta.Caminho())), sintegra::ErroSintegra);
}

// --- The command line, run as the program it is -------------------------------------------

struct Execucao {
  int status = -1;
  std::string saida;
  std::string erros;
};

Execucao Executar(const std::string& argumentos, const char* nome = "korvan-sintegra") {
  teste::PastaTemporaria pasta;
  const std::string programa = std::string(KORVAN_BIN) + "/" + nome;
  // Under the sanitizers the program must not add its leak report to what it prints.
  const std::string comando = "LSAN_OPTIONS=\"${LSAN_OPTIONS:-}:print_suppressions=0\" '" +
                              programa + "' " + argumentos + " >'" + pasta.Arquivo("saida") +
                              "' 2>'" + pasta.Arquivo("erros") + "'";
  const int status = std::system(comando.c_str());
  return Execucao{WIFEXITED(status) ? WEXITSTATUS(status) : -1, LerArquivo(pasta.Arquivo("saida")),
                  LerArquivo(pasta.Arquivo("erros"))};
}

// The records of the invoices (50, 51, 53, 54) and the products moved (75) are made in memory
// from one reading of the invoices of the period; the files must stay byte for byte what the
// grouped statements gave, kept in esperados/. The shop gets the cases where the grouping
// shows: a supplier with two registrations (its invoices counted once per registration), a
// sale with two returns, a purchase without model, two purchases with one number on two days,
// items without rate or value, tax substitution on a sale, a discarded sale with two
// operation codes.
TEST(Geracao, NotasDoPeriodoDaoOsArquivosDeAntes) {
  Loja loja(
      "INSERT INTO ENT_DOC VALUES (11, 10, '111222330113', NULL, '3');\n"
      "INSERT INTO EMP_NFS_RETORNO VALUES (14, 5, 5005, '2024-02-10 16:00:00', '55', '1', '778',"
      " NULL, NULL, '100', NULL);\n"
      "UPDATE EMP_NFS SET NFS_ICMS_SUB_BASE = 30, NFS_ICMS_SUB_VLR = 3.60,"
      " NFS_VLR_OUTRASDESP_NF = 1.25 WHERE NFS_ID = 5;\n"
      "INSERT INTO EMP_ENTRADA (NFE_ID, NFE_FKEMITENTE_ID, NFE_DTMOVIMENTO, NFE_MODELONF,"
      " NFE_SERIENF, NFE_NF, NFE_EMISSOR_DOCUMENTO, NFE_VLRNF)"
      " VALUES (6, 10, '2024-02-15 10:00:00', NULL, 1, 140, 'T', 10.00);\n"
      "INSERT INTO EMP_ENTRADAI (NFEI_ID, NFEI_NFE_ID, NFEI_FKPRD_ID, NFEI_PRD_NUMERO_ORDEM,"
      " NFEI_LKNAT_CODIGO, NFEI_PRDQTDEMOV, NFEI_PRDVLRUNITARIO, NFEI_VLRITEMNF, NFEI_ICMSAL00,"
      " NFEI_DTCAD) VALUES (17, 6, 1, 1, '1.102', 1, 10.00, 10.00, 18, '2024-02-15 10:00:00');\n"
      "INSERT INTO EMP_ENTRADA (NFE_ID, NFE_FKEMITENTE_ID, NFE_DTMOVIMENTO, NFE_MODELONF,"
      " NFE_SERIENF, NFE_NF, NFE_EMISSOR_DOCUMENTO, NFE_VLRNF, NFE_ICMSSUBBASENF,"
      " NFE_ICMSSUBVLRNF, NFE_VLROUTRASDESP)"
      " VALUES (7, 10, '2024-02-20 10:00:00', '55', 2, 124, 'T', 15.00, 12.00, 1.44, 0.30);\n"
      "INSERT INTO EMP_ENTRADAI (NFEI_ID, NFEI_NFE_ID, NFEI_FKPRD_ID, NFEI_PRD_NUMERO_ORDEM,"
      " NFEI_LKNAT_CODIGO, NFEI_PRDQTDEMOV, NFEI_PRDVLRUNITARIO, NFEI_VLRITEMNF, NFEI_ICMSAL00,"
      " NFEI_IPIALIQUOTA, NFEI_DTCAD)"
      " VALUES (18, 7, 2, 1, '1.102', 1, 10.00, 10.00, NULL, NULL, '2024-02-20 10:00:00');\n"
      "INSERT INTO EMP_ENTRADAI (NFEI_ID, NFEI_NFE_ID, NFEI_FKPRD_ID, NFEI_PRD_NUMERO_ORDEM,"
      " NFEI_LKNAT_CODIGO, NFEI_PRDQTDEMOV, NFEI_PRDVLRUNITARIO, NFEI_VLRITEMNF, NFEI_ICMSAL00,"
      " NFEI_IPIALIQUOTA, NFEI_DTCAD)"
      " VALUES (19, 7, 3, 2, '1.403', 1, 5.00, NULL, 7, 5, '2024-02-20 10:00:00');\n"
      "INSERT INTO EMP_ENTRADAI (NFEI_ID, NFEI_NFE_ID, NFEI_FKPRD_ID, NFEI_PRD_NUMERO_ORDEM,"
      " NFEI_LKNAT_CODIGO, NFEI_PRDQTDEMOV, NFEI_PRDVLRUNITARIO, NFEI_VLRITEMNF, NFEI_ICMSAL00,"
      " NFEI_IPIALIQUOTA, NFEI_DTCAD)"
      " VALUES (20, 7, 3, 3, '1.403', 2, 2.50, 5.00, 7, 2, '2024-02-20 10:00:00');\n"
      "UPDATE EMP_NFSLXI SET NFSI_LKCFOP_NOME = '6.108' WHERE NFSI_ID = 2;\n");
  const std::string todos = "50,51,53,54,55,60M,60A,60I,60D,60R,61,61R";
  const struct {
    std::string argumentos;
    std::string arquivo;
    std::string esperado;
  } casos[] = {
      {"--inicio 01/01/2024 --fim 29/02/2024 --registros " + todos,
       "Sintegra_01012024_29022024.txt", "loja_jan_fev_todos.txt"},
      {"--inicio 01/02/2024 --fim 29/02/2024 --registros " + todos + ",74 --inventario 31/01/2024",
       "Sintegra_01022024_29022024.txt", "loja_fev_inventario.txt"},
      {"--inicio 01/01/2024 --fim 29/02/2024 --registros 54", "Sintegra_01012024_29022024.txt",
       "loja_jan_fev_54.txt"},
      {"--inicio 01/01/2024 --fim 29/02/2024 --registros 51,53", "Sintegra_01012024_29022024.txt",
       "loja_jan_fev_51_53.txt"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    const Execucao r = Executar("--config '" + loja.Ini() + "' --saida '" + loja.Saida().string() +
                                "' " + caso.argumentos);
    ASSERT_EQ(r.status, 0) << r.erros;
    const auto gerado = LinhasCrLf(LerArquivo(loja.Arquivo(caso.arquivo)));
    const auto esperado =
        LinhasCrLf(LerArquivo(std::string(KORVAN_ESPERADOS) + "/" + caso.esperado));
    ASSERT_EQ(gerado.size(), esperado.size());
    for (std::size_t i = 0; i < gerado.size(); ++i)
      EXPECT_EQ(gerado[i], esperado[i]) << "linha " << i + 1;
    EXPECT_EQ(LerArquivo(loja.Arquivo(caso.arquivo)),
              LerArquivo(std::string(KORVAN_ESPERADOS) + "/" + caso.esperado));
  }
}

TEST(LinhaDeComando, CodigosDeSaidaEMensagens) {
  Loja loja;
  const std::string base = "--config '" + loja.Ini() + "' --saida '" + loja.Saida().string() + "'";

  const Execucao ok = Executar(base + " --inicio 01/02/2024 --fim 29/02/2024 --registros 50,55");
  EXPECT_EQ(ok.status, 0) << ok.erros;
  EXPECT_NE(ok.saida.find("Arquivo gerado: " + loja.Arquivo("Sintegra_01022024_29022024.txt")),
            std::string::npos)
      << ok.saida;
  EXPECT_NE(ok.saida.find("registro 55   1 linha"), std::string::npos) << ok.saida;

  // Refused parameters: the window's message, with the option and the value typed.
  const std::string arquivo = loja.Arquivo("Sintegra_01022024_29022024.txt");
  struct Caso {
    std::string argumentos;
    std::string erros;
  };
  for (const Caso& caso : {
           Caso{" --inicio 01/02/2024 --fim 31/12/2099",
                "Data Final não pode ser maior que a data atual (--fim \"31/12/2099\")\n"},
           Caso{" --inicio 01/02/2024 --fim 29/02/2024 --registros 74",
                "Preencha o campo de data do inventário! (o registro 74 pede --inventario "
                "DD/MM/AAAA)\n"},
           Caso{" --inicio 01/02/2024 --fim 29/02/2024 --registros 74 --inventario 31/12/9999",
                "Data do inventário inválida: use uma data até 30/12/9999. (--inventario "
                "\"31/12/9999\")\n"},
           Caso{" --inicio 01/02/2024 --fim 29/02/2024 --responsavel ''",
                "Informe o nome do responsável (--responsavel \"\")\n"},
           Caso{" --inicio 01/02/2024 --fim 29/02/2024 --saida '" + arquivo + "'",
                "A pasta de saída --saida \"" + arquivo + "\" é um arquivo, não uma pasta.\n"},
       }) {
    const bool saida = caso.argumentos.find("--saida") != std::string::npos;
    const Execucao r = Executar((saida ? "--config '" + loja.Ini() + "'" : base) + caso.argumentos);
    EXPECT_EQ(r.status, 2) << caso.argumentos;
    EXPECT_EQ(r.erros, caso.erros);
  }
}

// Once written, the file is checked: the summary line after the lines per type, the findings
// grouped by rule with --verificar. What the check finds, erros included, never changes the
// exit status of a run that wrote its file.
TEST(LinhaDeComando, VerificacaoDoArquivoGerado) {
  // The supplier's state registration with a wrong check digit: the run writes it as the ERP
  // has it, the check finds it (an erro).
  Loja loja("UPDATE ENT_DOC SET ENTDJ_INSCE = '111222330113' WHERE ENTD_ID = 10");
  const std::string argumentos = "--config '" + loja.Ini() + "' --saida '" + loja.Saida().string() +
                                 "' --inicio 01/02/2024 --fim 29/02/2024 --registros 50,54,74 "
                                 "--inventario 31/01/2024 --responsavel 'Maria Digitada'";
  // The same run through a session gives the check the command line must show.
  sintegra::Verificacao esperada;
  {
    Sessao sessao(loja.Ini());
    Geracao p = Fevereiro(loja.Saida());
    p.Grupos = {Grupo::R50, Grupo::R54, Grupo::R74};
    p.DataInventario = teste::Dia(31, 1, 2024);
    esperada = sessao.Gerar(p).Verificacao;
  }
  EXPECT_TRUE(std::any_of(esperada.achados.begin(), esperada.achados.end(),
                          [](const sintegra::Achado& a) { return a.codigo == "CAMPO-IE"; }));
  EXPECT_GT(esperada.avisos, 0);  // the stock below zero of product 2 at least

  const Execucao resumo = Executar(argumentos);
  EXPECT_EQ(resumo.status, 0) << resumo.erros;
  const std::string linha = "Verificação do arquivo: " + sintegra::ResumoDaVerificacao(esperada) +
                            " (--verificar mostra os achados)\n";
  ASSERT_GE(resumo.saida.size(), linha.size());
  EXPECT_EQ(resumo.saida.substr(resumo.saida.size() - linha.size()), linha) << resumo.saida;
  EXPECT_NE(resumo.saida.find(" linhas\n" + linha), std::string::npos) << resumo.saida;

  const Execucao achados = Executar(argumentos + " --verificar");
  EXPECT_EQ(achados.status, 0) << achados.erros;
  const std::string relatorio = "Verificação do arquivo:\n" + sintegra::RelatorioAgrupado(esperada);
  ASSERT_GE(achados.saida.size(), relatorio.size());
  EXPECT_EQ(achados.saida.substr(achados.saida.size() - relatorio.size()), relatorio)
      << achados.saida;

  // The written file through `verificar`: the same findings but the run's own (not in the
  // file), and the status of its erros.
  const Execucao verificar =
      Executar("verificar '" + loja.Arquivo("Sintegra_01022024_29022024.txt") + "'");
  EXPECT_EQ(verificar.status, 3);
  EXPECT_EQ(verificar.saida, sintegra::RelatorioAgrupado(sintegra::VerificarArquivo(
                                 loja.Arquivo("Sintegra_01022024_29022024.txt"))));
  EXPECT_EQ(verificar.saida.find("GER-ESTOQUE-NEGATIVO"), std::string::npos);
}

// A start that does not complete stops the command line with "Error Message" and the cause,
// as the window shows it, instead of asking for a responsible name it could not read; a
// statement that fails when its group runs fails the run.
TEST(LinhaDeComando, InicioQueFalhaMostraACausa) {
  struct Caso {
    std::string ajuste;
    std::string erros;  // the beginning of what goes to standard error
    std::string causa;  // and a part of it
  };
  for (const Caso& caso : {
           // A statement read at start-up that the database refuses.
           Caso{"ALTER TABLE ENT DROP ENT_RESPONSAVEL", "Error Message\n", "ENT_RESPONSAVEL"},
           // One read when its group runs: start-up goes well, the run names it.
           Caso{"ALTER TABLE EMP_ENTRADA DROP NFE_EMISSOR_DOCUMENTO",
                "Erro ao gerar arquivo do sintegra!\nErro: ", "NFE_EMISSOR_DOCUMENTO"},
           // No company: its own message, as the run would give it.
           Caso{"UPDATE ENT SET ENT_IDCLASSE = 'CLI' WHERE ENT_ID = 1",
                "Erro ao gerar arquivo do sintegra!\nErro: Empresa não encontrada no banco de "
                "dados",
                "ENT_IDCLASSE = 'LIC'"},
       }) {
    SCOPED_TRACE(caso.ajuste);
    Loja loja(caso.ajuste);
    const Execucao r = Executar("--config '" + loja.Ini() + "' --saida '" + loja.Saida().string() +
                                "' --inicio 01/02/2024 --fim 29/02/2024");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros.rfind(caso.erros, 0), 0u) << r.erros;
    EXPECT_NE(r.erros.find(caso.causa), std::string::npos) << r.erros;
    EXPECT_EQ(r.erros.find("segredo-da-loja"), std::string::npos) << r.erros;
  }
}

TEST(LinhaDeComando, BancoQueNaoAbreMostraACausaSemASenha) {
  teste::PastaTemporaria pasta;
  const std::string ini = pasta.Arquivo("dbxconnections.ini");
  teste::GravarArquivo(ini, "[KORVANEMPRESARIAL]\nDatabase=" + pasta.Arquivo("SUMIU.FDB") +
                                "\nUser_Name=SYSDBA\nPassword=segredo-que-nao-aparece\n");
  const Execucao r = Executar("--config '" + ini + "' --inicio 01/02/2024 --fim 29/02/2024");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.erros.rfind("Error Message\n", 0), 0u) << r.erros;
  EXPECT_NE(r.erros.find("SUMIU.FDB"), std::string::npos) << r.erros;
  EXPECT_EQ(r.erros.find("segredo-que-nao-aparece"), std::string::npos) << r.erros;
}

TEST(LinhaDeComando, GeracaoQueFalhaDizPorQue) {
  Loja loja("UPDATE ENT_END SET ENTE_TEL1DDD = '0019', ENTE_TEL1 = '932345678' WHERE ENTE_ID = 1;");
  const Execucao r = Executar("--config '" + loja.Ini() + "' --saida '" + loja.Saida().string() +
                              "' --inicio 01/02/2024 --fim 29/02/2024");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.erros.rfind("Erro ao gerar arquivo do sintegra!\nErro: Registro inválido!\nDeve "
                          "conter 126 posições. \nRegistro: 11",
                          0),
            0u)
      << r.erros;
  EXPECT_NE(r.erros.find("possui 127 posições."), std::string::npos);
}

// The database generator refuses its options in Portuguese, naming the option and the value.
TEST(GeradorDeBancos, RecusasEmPortugues) {
  teste::PastaTemporaria pasta;
  const std::string banco = " --saida '" + pasta.Arquivo("DEMO.FDB") + "'";
  struct Caso {
    std::string argumentos;
    std::string erros;
  };
  for (const Caso& caso : {
           Caso{"", "Informe o banco a criar com --saida ARQUIVO (ou servidor:caminho).\n"},
           Caso{"--saida", "A opção --saida precisa de um valor. Use --help para ver as opções.\n"},
           Caso{banco + " --saida x.fdb",
                "A opção --saida foi informada mais de uma vez. Use --help para ver as opções.\n"},
           Caso{banco + " --tamanho 3",
                "Opção desconhecida: --tamanho. Use --help para ver as opções.\n"},
           Caso{banco + " --escala 0",
                "Escala inválida em --escala \"0\". Use um número de 1 a 1000.\n"},
           Caso{banco + " --meses dois",
                "Número de meses inválido em --meses \"dois\". Use um número de 1 a 36.\n"},
           Caso{banco + " --semente -1",
                "Semente inválida em --semente \"-1\". Use um número de 0 a 4294967295.\n"},
           Caso{banco + " --inicio 13/2024",
                "Mês inicial inválido em --inicio \"13/2024\". Use MM/AAAA.\n"},
           Caso{banco + " --inicio 12/9999",
                "O movimento de --meses \"3\" a partir de --inicio \"12/9999\" passa de 11/9999, o "
                "último mês que o banco de dados comporta.\n"},
       }) {
    const Execucao r = Executar(caso.argumentos, "korvan-gerar-banco");
    EXPECT_EQ(r.status, 2) << caso.argumentos;
    EXPECT_EQ(r.erros, caso.erros);
  }
  EXPECT_TRUE(pasta.Conteudo().empty());
}

TEST(LinhaDeComando, AjudaCompleta) {
  const Execucao r = Executar("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.saida.find("Uso: korvan-sintegra"), std::string::npos);
  EXPECT_NE(r.saida.find("130 quando a"), std::string::npos);
  EXPECT_NE(r.saida.find("ResponseTimeout"), std::string::npos);
}

// --- Requests to end during a run ----------------------------------------------------------

// The command line with its standard error on a terminal of its own, so that it tells each
// step as it starts, as it does for a user watching it.
class ExecucaoNoTerminal {
 public:
  ExecucaoNoTerminal(const std::vector<std::string>& argumentos, const std::string& saida) {
    const std::string programa = std::string(KORVAN_BIN) + "/korvan-sintegra";
    std::vector<std::string> ambiente;
    for (char** v = environ; *v != nullptr; ++v) {
      if (std::strncmp(*v, "LSAN_OPTIONS=", 13) != 0) ambiente.emplace_back(*v);
    }
    // Under the sanitizers the program must not add its leak report to what it prints.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    ambiente.push_back("LSAN_OPTIONS=" + std::string(lsan ? lsan : "") + ":print_suppressions=0");
    std::vector<char*> args{const_cast<char*>(programa.c_str())};
    for (const std::string& a : argumentos)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& e : ambiente)
      env.push_back(e.data());
    env.push_back(nullptr);
    // Only async-signal-safe calls in the child: this process has threads.
    pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      const int fd = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) _exit(126);
      ::dup2(fd, 1);
      ::close(fd);
      ::execve(programa.c_str(), args.data(), env.data());
      _exit(127);
    }
  }
  ~ExecucaoNoTerminal() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
  }
  ExecucaoNoTerminal(const ExecucaoNoTerminal&) = delete;
  ExecucaoNoTerminal& operator=(const ExecucaoNoTerminal&) = delete;

  // Reads what the program writes to its terminal until `ate` says stop or the program
  // closes it; false after two minutes without the end.
  bool Ler(const std::function<bool(const std::string&)>& ate) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < limite) {
      pollfd p{terminal_, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char buffer[512];
      const ssize_t lidos = ::read(terminal_, buffer, sizeof buffer);
      if (lidos <= 0) return true;  // the program is gone (EIO)
      terminal_texto_.append(buffer, static_cast<std::size_t>(lidos));
      if (ate(terminal_texto_)) return true;
    }
    return false;
  }
  void Sinal(int sinal) { ::kill(pid_, sinal); }
  // A line of /proc/<pid>/limits of the running program.
  std::string Limite(const std::string& nome) const {
    std::ifstream limites("/proc/" + std::to_string(pid_) + "/limits");
    for (std::string linha; std::getline(limites, linha);) {
      if (linha.rfind(nome, 0) == 0) return linha;
    }
    return {};
  }
  // Waits for the end: the exit status (-1 when killed by a signal) and the peak of memory.
  std::pair<int, long> Fim() {
    int status = 0;
    rusage uso{};
    ::wait4(pid_, &status, 0, &uso);
    pid_ = -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, uso.ru_maxrss};
  }
  const std::string& Terminal() const { return terminal_texto_; }

 private:
  pid_t pid_ = -1;
  int terminal_ = -1;
  std::string terminal_texto_;
};

// A month of a company big enough for a run that reads for a while at each step, with every
// group ticked. Built once for the tests below.
class Encerramento : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    banco_ = new teste::BancoTeste("WIN1252");
    sintegra::erp::OpcoesGerador opcoes;
    opcoes.escala = 20;
    opcoes.meses = 1;  // January of 2024
    sintegra::erp::GerarEmpresa(banco_->Conexao(), opcoes);
    banco_->Desconectar();
  }
  static void TearDownTestSuite() {
    delete banco_;
    banco_ = nullptr;
  }

  std::vector<std::string> Argumentos() {
    const std::string ini = pasta_.Arquivo("dbxconnections.ini");
    teste::GravarArquivo(ini, "[KORVANEMPRESARIAL]\nDatabase=" + banco_->Caminho() +
                                  "\nUser_Name=SYSDBA\nServerCharSet=WIN1252\n");
    return {"--config",     ini,
            "--saida",      saida_.Caminho().string(),
            "--inicio",     "01/01/2024",
            "--fim",        "31/01/2024",
            "--inventario", "31/12/2023",
            "--registros",  "50,51,53,54,55,60M,60A,60I,60D,60R,61,61R,74"};
  }
  std::string Arquivo() const { return saida_.Arquivo("Sintegra_01012024_31012024.txt"); }

  static teste::BancoTeste* banco_;
  teste::PastaTemporaria pasta_;
  teste::PastaTemporaria saida_;
};

teste::BancoTeste* Encerramento::banco_ = nullptr;

// SIGTERM (the system shutting down, a scheduler stopping the task), SIGINT and SIGHUP at
// several steps of a run: the run stops there, says so and exits 130; the earlier file of the
// period is exactly as it was and no temporary file is left; the memory stays within what a
// whole run takes.
TEST_F(Encerramento, PedidoEmVariasEtapasPreservaOArquivoAnterior) {
  // A whole run first: its steps and its peak of memory; and no core file while it runs (it
  // holds the password).
  long pico_inteira = 0;
  {
    ExecucaoNoTerminal inteira(Argumentos(), pasta_.Arquivo("saida"));
    std::string limite_do_core;
    ASSERT_TRUE(inteira.Ler([&](const std::string& texto) {
      if (limite_do_core.empty() && texto.find("Registros 50...") != std::string::npos) {
        limite_do_core = inteira.Limite("Max core file size");
      }
      return false;
    }));
    std::istringstream campos(limite_do_core.substr(std::strlen("Max core file size")));
    std::string flexivel, rigido;
    campos >> flexivel >> rigido;
    EXPECT_EQ(flexivel + " " + rigido, "0 0") << limite_do_core;  // nor can it be raised
    const auto [status, pico] = inteira.Fim();
    ASSERT_EQ(status, 0) << inteira.Terminal();
    pico_inteira = pico;
    for (const char* etapa : {"Registros 10 e 11...", "Registros 54...", "Registros 61...",
                              "Registros 74...", "Gravando o arquivo..."}) {
      EXPECT_NE(inteira.Terminal().find(etapa), std::string::npos) << inteira.Terminal();
    }
  }
  const std::string anterior = "arquivo bom de uma geração anterior\r\n";
  // Moments that leave a second or more of work in a whole run, so that the request always
  // comes before its end; Ctrl+C in the terminal and the terminal closing too.
  struct Momento {
    const char* etapa;
    int sinal;
  };
  for (const auto& [etapa, sinal] :
       {Momento{"Registros 10 e 11...", SIGTERM}, Momento{"Registros 51...", SIGINT},
        Momento{"Registros 54...", SIGHUP}, Momento{"Registros 61...", SIGTERM}}) {
    SCOPED_TRACE(std::string(etapa) + " " + strsignal(sinal));
    teste::GravarArquivo(Arquivo(), anterior);
    ExecucaoNoTerminal execucao(Argumentos(), pasta_.Arquivo("saida"));
    bool sinalizado = false;
    ASSERT_TRUE(execucao.Ler([&](const std::string& texto) {
      if (!sinalizado && texto.find(etapa) != std::string::npos) {
        execucao.Sinal(sinal);
        sinalizado = true;
      }
      return false;
    }));
    const auto [status, pico] = execucao.Fim();
    EXPECT_TRUE(sinalizado);
    EXPECT_EQ(status, 130) << execucao.Terminal();
    EXPECT_NE(execucao.Terminal().find("Geração interrompida."), std::string::npos)
        << execucao.Terminal();
    EXPECT_EQ(LerArquivo(pasta_.Arquivo("saida")), "");
    EXPECT_EQ(LerArquivo(Arquivo()), anterior);
    EXPECT_EQ(saida_.Conteudo().size(), 1u);
    EXPECT_LE(pico, pico_inteira + pico_inteira / 2) << "KiB; a geração inteira: " << pico_inteira;
  }
}

// A request to end once the file is written (the check under way) undoes nothing: the run
// ends as a whole run does, with its file and status 0.
TEST_F(Encerramento, PedidoDuranteAVerificacaoNaoDesfazOArquivo) {
  teste::GravarArquivo(Arquivo(), "arquivo bom de uma geração anterior\r\n");
  ExecucaoNoTerminal execucao(Argumentos(), pasta_.Arquivo("saida"));
  bool sinalizado = false;
  ASSERT_TRUE(execucao.Ler([&](const std::string& texto) {
    if (!sinalizado && texto.find("Verificando o arquivo...") != std::string::npos) {
      execucao.Sinal(SIGTERM);
      sinalizado = true;
    }
    return false;
  }));
  const auto [status, pico] = execucao.Fim();
  EXPECT_TRUE(sinalizado);
  EXPECT_EQ(status, 0) << execucao.Terminal();
  EXPECT_EQ(execucao.Terminal().find("Geração interrompida."), std::string::npos)
      << execucao.Terminal();
  const std::string saida = LerArquivo(pasta_.Arquivo("saida"));
  EXPECT_NE(saida.find("Verificação do arquivo: "), std::string::npos) << saida;
  EXPECT_EQ(LerArquivo(Arquivo()).substr(0, 2), "10");
  EXPECT_EQ(saida_.Conteudo().size(), 1u);
}

}  // namespace
}  // namespace app
