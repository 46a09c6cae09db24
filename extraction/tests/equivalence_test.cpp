// The program's statements against the statements as the ERP's reports word them, on a
// generated company of three months: the same rows, except where a mended fault changes them,
// and then the difference is exactly the mend.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <tuple>
#include <utility>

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

template <class Pred>
std::vector<Linha> Sem(std::vector<Linha> linhas, Pred pred) {
  std::erase_if(linhas, pred);
  return linhas;
}

// A product row (code, ICMS rate, description, unit...) of a product without its ICMS row or
// its unit row, which the ERP's reports left out of the products.
bool SemIcmsOuUnidade(const Linha& l) {
  return l[1] == "0" || l[3] == "<NULL>";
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
  for (const Geracao& v : Periodos()) {
    // The forms paid in the period, of every form the ERP's report listed.
    const auto pagas = Sem(Rodar(literal::Registro55(), sem_periodo), [&v](const Linha& l) {
      const std::string& pagamento = l[5];  // DD/MM/AAAA
      const int dia = std::stoi(pagamento.substr(0, 2));
      const int mes = std::stoi(pagamento.substr(3, 2));
      const int ano = std::stoi(pagamento.substr(6, 4));
      const DataHora d = Dia(dia, mes, ano);
      return d.Valor < v.DataInicial.Valor || d.Valor > v.DataFinal.Valor;
    });
    EXPECT_EQ(Rodar(consultas::GuiasGnre(), v), pagas);
    EXPECT_EQ(Rodar(consultas::ReducoesZ(), v), Rodar(literal::Registro60M(), v));
    EXPECT_EQ(Rodar(consultas::TotalizadoresParciais(), v), Rodar(literal::Registro60A(), v));
    EXPECT_EQ(Rodar(consultas::ItensDosCupons(), v), Rodar(literal::Registro60I(), v));
  }
}

// The literal statement gave every rate row of a day the whole day's figures; ours share
// them out: at the point of sale, for each day, the rows of the day have the literal's keys
// (day, model, series, rate) once each, their bases, ICMS and other values add up to the
// literal day figures, and their numbers span the literal day's range. (The sales module's
// rows also leave out documents the literal counted, not authorised or issued on another
// day; the small shop's fixture shows those.)
TEST_F(Equivalencia, Registro61PdvOsValoresDoDiaRepartidosPorSerieEAliquota) {
  int diasComPdv = 0;
  for (int dia = 1; dia <= 29; ++dia) {
    SCOPED_TRACE(dia);
    const auto o_dia = std::chrono::year{2024} / 2 / dia;
    const auto nossas =
        Rodar(consultas::NfcePorDia(), Periodo(Dia(dia, 2, 2024), Dia(dia, 2, 2024)));
    const auto literais =
        Rodar(literal::Registro61(), Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024)), o_dia);
    std::set<std::vector<std::string>> chavesLiterais;
    const Linha* diaLiteral = nullptr;
    for (const Linha& l : literais) {
      if (l[2] == "2") continue;  // the sales module
      chavesLiterais.insert({l[0].substr(0, 10), l[1], l[2], l[11]});
      diaLiteral = &l;
    }
    std::set<std::vector<std::string>> chavesNossas;
    std::int64_t base = 0, icms = 0, outras = 0;
    long long menor = -1, maior = -1;
    for (const Linha& l : nossas) {
      if (l[2] == "2") continue;
      EXPECT_TRUE(chavesNossas.insert({l[0], l[1], l[2], l[3]}).second)
          << "um dia, modelo, série e alíquota aparecem uma vez";
      base += DezMilesimos(l[7]);
      icms += DezMilesimos(l[8]);
      outras += DezMilesimos(l[10]);
      const long long inicial = std::stoll(l[4]), final = std::stoll(l[5]);
      if (menor < 0 || inicial < menor) menor = inicial;
      if (final > maior) maior = final;
    }
    EXPECT_EQ(chavesNossas, chavesLiterais);
    if (diaLiteral == nullptr) continue;
    ++diasComPdv;
    const Linha& d = *diaLiteral;
    EXPECT_EQ(base, DezMilesimos(d[7]));
    EXPECT_EQ(icms, DezMilesimos(d[8]));
    EXPECT_EQ(outras, DezMilesimos(d[10]));
    EXPECT_EQ(menor, std::stoll(d[4]));
    EXPECT_EQ(maior, std::stoll(d[5]));
  }
  EXPECT_GT(diasComPdv, 20);
}

// The literal statement gave each module its own row of a product and rate, for the whole
// period, and its UNION dropped the point of sale's row when it equalled the sales module's;
// ours gives one row per month, product and rate, both modules summed. Summed per product
// and rate, ours are the literal rows, plus the dropped copy where there was one.
TEST_F(Equivalencia, Registro61ROsDoisModulosSomadosPorMes) {
  using Somas = std::array<std::int64_t, 3>;  // quantity, value, base
  int copiasPerdidas = 0;
  for (const Geracao& v : Periodos()) {
    std::map<std::pair<std::string, std::string>, Somas> nossas;
    std::map<std::pair<std::string, std::string>, std::vector<Somas>> literais;
    std::set<std::tuple<std::string, std::string, std::string>> chaves;
    for (const Linha& l : Rodar(consultas::NfcePorProduto(), v)) {
      EXPECT_TRUE(chaves.insert({l[0] + "/" + l[1], l[2], l[6]}).second)
          << "um mês, produto e alíquota aparecem uma vez";
      Somas& s = nossas[{l[2], l[6]}];
      for (std::size_t c = 0; c < 3; ++c)
        s[c] += DezMilesimos(l[3 + c]);
    }
    for (const Linha& l : Rodar(literal::Registro61R(), v)) {
      literais[{l[0], l[4]}].push_back(
          {DezMilesimos(l[1]), DezMilesimos(l[2]), DezMilesimos(l[3])});
    }
    ASSERT_EQ(nossas.size(), literais.size());
    for (const auto& [chave, linhas] : literais) {
      SCOPED_TRACE(chave.first + " " + chave.second);
      Somas soma{};
      for (const Somas& l : linhas) {
        for (std::size_t c = 0; c < 3; ++c)
          soma[c] += l[c];
      }
      const Somas& nossa = nossas[chave];
      if (nossa == soma) continue;
      ASSERT_EQ(linhas.size(), 1u);
      EXPECT_EQ(nossa, (Somas{2 * soma[0], 2 * soma[1], 2 * soma[2]}));
      ++copiasPerdidas;
    }
  }
  EXPECT_GT(copiasPerdidas, 0) << "os meses gerados têm vendas iguais nos dois módulos";
}

TEST_F(Equivalencia, InventarioIgual) {
  for (const DataHora data :
       {Dia(31, 12, 2023), Dia(31, 1, 2024), Dia(15, 2, 2024), Dia(31, 3, 2024)}) {
    // The literal statements repeat the date in twenty and three markers, ours reads it in
    // six; each binds it from the request.
    const Geracao pedido = Periodo(Dia(1, 4, 2024), Dia(30, 4, 2024), data);
    // The stock in the first seven columns; the products' code and what their 75 says in the
    // first and the last eight.
    std::vector<Linha> estoque;
    std::vector<Linha> nossas;
    for (const Linha& l : Rodar(consultas::Inventario(), pedido)) {
      estoque.emplace_back(l.begin(), l.begin() + 7);
      nossas.push_back({l[0]});
      nossas.back().insert(nossas.back().end(), l.begin() + 7, l.end());
    }
    EXPECT_EQ(estoque, Rodar(literal::Registro74(), pedido));
    // Its products: the same rows, and the products without ICMS or unit row that the literal
    // left out.
    const auto literais = Rodar(literal::Registro75I(), pedido);
    EXPECT_TRUE(teste::Diferenca(literais, nossas).empty());
    for (const Linha& l : teste::Diferenca(nossas, literais))
      EXPECT_TRUE(SemIcmsOuUnidade(l)) << l[0];
  }
}

}  // namespace
}  // namespace sintegra
