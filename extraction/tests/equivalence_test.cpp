// The program's statements against the statements as the ERP's reports word them, on a
// generated company of three months: the same rows, except where a mended fault changes them,
// and then the difference is exactly the mend.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "erp/generator.h"
#include "extraction/statements.h"
#include "extraction/tests/literal_statements.h"
#include "extraction/tests/test_database.h"

namespace sintegra {
namespace {

using teste::Dia;
using teste::Linha;
using teste::Linhas;
using teste::Ordenadas;

using teste::Periodo;

// An amount read back from its text, in ten-thousandths.
std::int64_t DezMilesimos(const std::string& texto) {
  fb::DecimalExato valor;
  EXPECT_TRUE(fb::DecimalExato::Ler(texto, valor)) << texto;
  std::int64_t unidades = valor.unidades;
  for (int e = valor.escala; e > -4; --e)
    unidades *= 10;
  return unidades;
}

std::vector<Linha> SemUltimaColuna(std::vector<Linha> linhas) {
  for (Linha& l : linhas)
    l.pop_back();
  return linhas;
}

class Equivalencia : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    banco_ = new teste::BancoTeste("WIN1252");
    erp::OpcoesGerador opcoes;
    opcoes.meses = 3;
    erp::GerarEmpresa(banco_->Conexao(), opcoes);
  }
  static void TearDownTestSuite() { delete banco_; }

  static std::vector<Geracao> Periodos() {
    return {Periodo(Dia(1, 1, 2024), Dia(31, 1, 2024)), Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024)),
            Periodo(Dia(25, 1, 2024), Dia(5, 2, 2024)), Periodo(Dia(15, 3, 2024), Dia(15, 3, 2024)),
            Periodo(Dia(1, 1, 2024), Dia(31, 3, 2024))};
  }

  // The rows of the statement, its markers bound from the request.
  static std::vector<Linha> Rodar(const Consulta& consulta, const Geracao& pedido,
                                  std::optional<std::chrono::year_month_day> dia = std::nullopt,
                                  const std::optional<std::string>& numero = std::nullopt) {
    return Linhas(banco_->Conexao(), consulta, pedido, dia, numero);
  }

  static teste::BancoTeste* banco_;
};

teste::BancoTeste* Equivalencia::banco_ = nullptr;

TEST_F(Equivalencia, CabecalhosEFiscaisSaoIguais) {
  const Geracao sem_periodo;
  EXPECT_EQ(Rodar(consultas::Empresa(), sem_periodo), Rodar(literal::Registro10(), sem_periodo));
  EXPECT_EQ(Rodar(consultas::EnderecoDaEmpresa(), sem_periodo),
            Rodar(literal::Registro11(), sem_periodo));
  EXPECT_EQ(Rodar(consultas::GuiasGnre(), sem_periodo), Rodar(literal::Registro55(), sem_periodo));
  for (const Geracao& v : Periodos()) {
    EXPECT_EQ(Rodar(consultas::ReducoesZ(), v), Rodar(literal::Registro60M(), v));
    EXPECT_EQ(Rodar(consultas::TotalizadoresParciais(), v), Rodar(literal::Registro60A(), v));
    EXPECT_EQ(Rodar(consultas::ItensDosCupons(), v), Rodar(literal::Registro60I(), v));
  }
}

TEST_F(Equivalencia, NotasDe50_51_53SaoAsMesmasNaMesmaOrdem) {
  for (const Geracao& v : Periodos()) {
    SCOPED_TRACE(FormatarDDMMAAAA(v.DataInicial) + " a " + FormatarDDMMAAAA(v.DataFinal));
    const auto nossas = Rodar(consultas::TotaisDasNotas(), v);
    const auto literais = Rodar(literal::Registro50(), v);
    ASSERT_FALSE(nossas.empty());
    EXPECT_EQ(Ordenadas(nossas), Ordenadas(literais));
    // Ordered by date and number; rows that tie on both may come in any order.
    for (std::size_t i = 0; i < nossas.size(); ++i) {
      EXPECT_EQ(nossas[i][2] + nossas[i][6], literais[i][2] + literais[i][6]) << i;
    }
    // Records 51 and 53 add the branch of each row (TIPO) at the end.
    EXPECT_EQ(Ordenadas(SemUltimaColuna(Rodar(consultas::IpiDasNotas(), v))),
              Ordenadas(Rodar(literal::Registro51(), v)));
    EXPECT_EQ(Ordenadas(SemUltimaColuna(Rodar(consultas::SubstituicaoDasNotas(), v))),
              Ordenadas(Rodar(literal::Registro53(), v)));
  }
}

// Per number, the literal statement also returned, for a number whose sale was discarded, a
// row of NULLs with that number: that row, and only that, is gone. The period statement holds
// exactly the per-number rows of every number.
TEST_F(Equivalencia, ItensDe54PorNumeroEPorPeriodo) {
  const Geracao fevereiro = Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024));
  const auto notas = Rodar(consultas::TotaisDasNotas(), fevereiro);
  std::map<std::string, std::vector<Linha>> porNumero;
  for (const Linha& l : Rodar(consultas::ItensDasNotas(), fevereiro)) {
    porNumero[l[3]].push_back(l);
  }
  std::set<std::string> numeros;
  for (const Linha& nota : notas)
    numeros.insert(nota[6]);
  int linhasNulas = 0;
  for (const std::string& numero : numeros) {
    SCOPED_TRACE(numero);
    const auto nossas = Rodar(consultas::ItensDaNota(), fevereiro, std::nullopt, numero);
    const auto literais = Rodar(literal::Registro54(), fevereiro, std::nullopt, numero);
    EXPECT_TRUE(teste::Diferenca(nossas, literais).empty());
    for (const Linha& sobra : teste::Diferenca(literais, nossas)) {
      EXPECT_EQ(sobra[7], "<NULL>");
      EXPECT_EQ(sobra[3], numero);
      ++linhasNulas;
    }
    EXPECT_EQ(Ordenadas(nossas), Ordenadas(porNumero[numero]));
  }
  EXPECT_GT(linhasNulas, 0) << "o mês gerado tem números descartados";
}

TEST_F(Equivalencia, Registro61VendasIguaisEPdvUmaVezPorDia) {
  int diasComPdv = 0;
  int linhasPdvNossas = 0;
  int linhasPdvLiterais = 0;
  for (int dia = 1; dia <= 29; ++dia) {
    SCOPED_TRACE(dia);
    const Geracao fevereiro = Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024));
    const auto o_dia = std::chrono::year{2024} / 2 / dia;
    const auto nossas = Rodar(consultas::NfceDoDia(), fevereiro, o_dia);
    const auto literais = Rodar(literal::Registro61(), fevereiro, o_dia);
    // Sales module (series 2): the same rows; the literal date column carries a time.
    std::vector<Linha> vendasNossas, vendasLiterais;
    std::map<std::vector<std::string>, std::vector<Linha>> pdvLiteral;
    std::map<std::vector<std::string>, Linha> pdvNosso;
    for (Linha l : literais) {
      l[0] = l[0].substr(0, 10);
      if (l[2] == "2") {
        vendasLiterais.push_back(l);
      } else {
        pdvLiteral[{l[0], l[1], l[2], l[11]}].push_back(l);
      }
    }
    for (const Linha& l : nossas) {
      if (l[2] == "2") {
        vendasNossas.push_back(l);
      } else {
        EXPECT_TRUE(pdvNosso.emplace(std::vector<std::string>{l[0], l[1], l[2], l[11]}, l).second)
            << "um dia, modelo, série e alíquota aparecem uma vez";
      }
    }
    EXPECT_EQ(Ordenadas(vendasNossas), Ordenadas(vendasLiterais));
    // Point of sale: one row per group of the literal rows, with the same day figures and the
    // group's exempt amounts summed.
    ASSERT_EQ(pdvNosso.size(), pdvLiteral.size());
    for (const auto& [chave, grupo] : pdvLiteral) {
      const Linha& nossa = pdvNosso.at(chave);
      std::int64_t soma = 0;
      for (const Linha& l : grupo) {
        for (std::size_t c : {4u, 5u, 6u, 7u, 8u, 10u})
          EXPECT_EQ(l[c], nossa[c]);
        soma += DezMilesimos(l[9]);
      }
      EXPECT_EQ(DezMilesimos(nossa[9]), soma);
      linhasPdvLiterais += static_cast<int>(grupo.size());
    }
    linhasPdvNossas += static_cast<int>(pdvNosso.size());
    if (!pdvNosso.empty()) ++diasComPdv;
  }
  EXPECT_GT(diasComPdv, 20);
  // The literal statement repeated the day's figures for every moment of authorisation.
  EXPECT_GT(linhasPdvLiterais, 2 * linhasPdvNossas);
}

TEST_F(Equivalencia, Registro61RIgual) {
  for (const Geracao& v : Periodos()) {
    EXPECT_EQ(Ordenadas(Rodar(consultas::NfcePorProduto(), v)),
              Ordenadas(Rodar(literal::Registro61R(), v)));
  }
}

TEST_F(Equivalencia, InventarioIgual) {
  for (const DataHora data :
       {Dia(31, 12, 2023), Dia(31, 1, 2024), Dia(15, 2, 2024), Dia(31, 3, 2024)}) {
    // The literal statements repeat the date in twenty and three markers, ours read it in
    // three and one; each binds it from the request.
    const Geracao pedido = Periodo(Dia(1, 4, 2024), Dia(30, 4, 2024), data);
    EXPECT_EQ(Rodar(consultas::Inventario(), pedido), Rodar(literal::Registro74(), pedido));
    EXPECT_EQ(Rodar(consultas::ProdutosDoInventario(), pedido),
              Rodar(literal::Registro75I(), pedido));
  }
}

TEST_F(Equivalencia, Registro75SemALinhaNula) {
  for (const Geracao& v : Periodos()) {
    const auto nossas = Rodar(consultas::ProdutosMovidos(), v);
    const auto literais = Rodar(literal::Registro75(), v);
    EXPECT_TRUE(teste::Diferenca(nossas, literais).empty());
    const auto sobra = teste::Diferenca(literais, nossas);
    EXPECT_LE(sobra.size(), 1u);
    for (const Linha& l : sobra)
      EXPECT_EQ(l, Linha(9, "<NULL>"));
  }
}

}  // namespace
}  // namespace sintegra
