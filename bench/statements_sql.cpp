// Prints the statements of a run as a script for isql-fb, the values written in place of the
// markers: the same work the program asks of the database, answered by Firebird's own client,
// to set the program's time against.
//
//   statements_sql DD/MM/AAAA DD/MM/AAAA [50,51,53,54,55,75,...] [INVENTARIO]
//
// Records 50, 51, 53 and 54 share one reading, the invoices of the period (printed once), which
// also gives the products moved by purchases and sales; 75 is the rest of the products moved,
// the point of sale's, and 75P the products stored. 60I, 60D and 60R share the reading of the
// coupon items; 74 and 75I (the products of the inventory, read with 74) take the inventory
// date, by default the day before the period. Each statement's markers take the values a run
// binds to them.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "extraction/reading.h"
#include "extraction/statements.h"

namespace {

using sintegra::DataHora;

std::string Literal(const sintegra::ValorParametro& valor) {
  if (const auto* data = std::get_if<DataHora>(&valor)) {
    const auto d = data->Data();
    char texto[32];
    std::snprintf(texto, sizeof texto, "DATE '%04d-%02u-%02u'", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return texto;
  }
  if (const auto* numero = std::get_if<int>(&valor)) return std::to_string(*numero);
  return "'" + std::get<std::string>(valor) + "'";
}

// The statement with its markers replaced, in order, by the values.
std::string Preenchida(const sintegra::Consulta& consulta,
                       const std::vector<sintegra::ValorParametro>& valores) {
  std::string sql = consulta.Sql;
  std::size_t i = 0;
  for (std::size_t p = sql.find('?'); p != std::string::npos && i < valores.size();
       p = sql.find('?', p)) {
    const std::string literal = Literal(valores[i++]);
    sql.replace(p, 1, literal);
    p += literal.size();
  }
  return sql;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "Uso: statements_sql DD/MM/AAAA DD/MM/AAAA [grupos] [inventário]\n";
    return 2;
  }
  const auto inicio = sintegra::LerDataDDMMAAAA(argv[1]);
  const auto fim = sintegra::LerDataDDMMAAAA(argv[2]);
  const auto inventario =
      argc > 4 ? sintegra::LerDataDDMMAAAA(argv[4])
               : std::optional<DataHora>(inicio ? DataHora{inicio->Valor - 1} : DataHora{});
  if (!inicio || !fim || !inventario) {
    std::cerr << "Datas inválidas.\n";
    return 2;
  }
  sintegra::Geracao geracao;
  geracao.DataInicial = *inicio;
  geracao.DataFinal = *fim;
  geracao.DataInventario = *inventario;

  namespace q = sintegra::consultas;
  const std::map<std::string, sintegra::Consulta (*)()> grupos = {
      {"10", q::Empresa},
      {"11", q::EnderecoDaEmpresa},
      {"50", q::NotasDoPeriodo},
      {"51", q::NotasDoPeriodo},
      {"53", q::NotasDoPeriodo},
      {"54", q::NotasDoPeriodo},
      {"55", q::GuiasGnre},
      {"75", q::ProdutosDosCupons},
      {"75P", q::ProdutosCadastrados},
      {"60M", q::ReducoesZ},
      {"60A", q::TotalizadoresParciais},
      {"60I", q::ItensDosCupons},
      {"60D", q::ItensDosCupons},
      {"60R", q::ItensDosCupons},
      {"61", q::NfcePorDia},
      {"61R", q::NfcePorProduto},
      {"74", q::Inventario},
      {"75I", q::Inventario},
  };
  std::string lista_de_grupos = argc > 3 ? argv[3] : "10,11,50,51,53,54,55,75";
  std::stringstream lista(lista_de_grupos);
  std::string codigo;
  std::set<std::string> lidas;
  std::cout << "SET HEADING OFF;\nSET COUNT OFF;\n";
  while (std::getline(lista, codigo, ',')) {
    const auto grupo = grupos.find(codigo);
    if (grupo == grupos.end()) {
      std::cerr << "Grupo sem consulta: " << codigo << "\n";
      return 2;
    }
    const sintegra::Consulta consulta = grupo->second();
    // Groups that share a reading (the invoices of the period, the coupon items, the
    // inventory with its products) read it once, as a run does.
    if (!lidas.insert(consulta.Nome).second) continue;
    std::cout << "-- registro " << codigo << "\n"
              << Preenchida(consulta, sintegra::ValoresDosMarcadores(consulta, geracao)) << ";\n";
  }
  return 0;
}
