// Prints the statements of a run as a script for isql-fb, the dates written in place of the
// markers: the same work the program asks of the database, answered by Firebird's own client,
// to set the program's time against.
//
//   statements_sql DD/MM/AAAA DD/MM/AAAA [50,51,53,54,55,75,...] [INVENTARIO]
//
// Record 61 is read once per day of the period, as its builder does; 74 and 75I (the products
// of the inventory) take the inventory date, by default the day before the period.
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "extraction/statements.h"
#include "common/date_time.h"

namespace {

using sintegra::DataHora;

// What the markers of a statement take.
enum class Marcadores {
  kPeriodo,     // the period's start and end in turn
  kDia,         // day, month and year of one day, repeated; one statement per day
  kInventario,  // the inventory date
};

struct Consulta {
  std::string (*sql)();
  int marcadores;
  Marcadores tipo = Marcadores::kPeriodo;
};

std::string Literal(DataHora data) {
  const auto d = data.Data();
  char texto[32];
  std::snprintf(texto, sizeof texto, "DATE '%04d-%02u-%02u'", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return texto;
}

// The statement with its markers replaced, in order, by the values; false when it does not
// have exactly as many markers.
bool Preencher(std::string& sql, const std::vector<std::string>& valores) {
  std::size_t i = 0;
  for (std::size_t p = sql.find('?'); p != std::string::npos; p = sql.find('?', p)) {
    if (i == valores.size()) return false;
    sql.replace(p, 1, valores[i]);
    p += valores[i++].size();
  }
  return i == valores.size();
}

std::vector<std::string> Repetidos(const std::vector<std::string>& bloco, int total) {
  std::vector<std::string> valores;
  for (int i = 0; i < total; ++i)
    valores.push_back(bloco[static_cast<std::size_t>(i) % bloco.size()]);
  return valores;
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
  namespace q = sintegra::consultas;
  constexpr Marcadores kDia = Marcadores::kDia;
  constexpr Marcadores kInventario = Marcadores::kInventario;
  const std::map<std::string, Consulta> consultas = {
      {"10", {q::Registro10, 0}},
      {"11", {q::Registro11, 0}},
      {"50", {q::Registro50, 6}},
      {"51", {q::Registro51, 6}},
      {"53", {q::Registro53, 6}},
      {"54", {q::Registro54Periodo, 4}},
      {"55", {q::Registro55, 0}},
      {"75", {q::Registro75, 6}},
      {"60M", {q::Registro60M, 2}},
      {"60A", {q::Registro60A, 2}},
      {"60I", {q::Registro60I, 2}},
      {"60D", {q::Registro60D, 2}},
      {"60R", {q::Registro60R, 2}},
      {"61", {q::Registro61, 42, kDia}},
      {"61R", {q::Registro61R, 4}},
      {"74", {q::Registro74, 3, kInventario}},
      {"75I", {q::Registro75I, 1, kInventario}},
  };
  std::string grupos = argc > 3 ? argv[3] : "10,11,50,51,53,54,55,75";
  std::stringstream lista(grupos);
  std::string grupo;
  std::cout << "SET HEADING OFF;\nSET COUNT OFF;\n";
  while (std::getline(lista, grupo, ',')) {
    const auto c = consultas.find(grupo);
    if (c == consultas.end()) {
      std::cerr << "Grupo sem consulta: " << grupo << "\n";
      return 2;
    }
    // The values of each statement the group sends: one per day for record 61.
    std::vector<std::vector<std::string>> execucoes;
    switch (c->second.tipo) {
      case Marcadores::kPeriodo:
        execucoes.push_back(Repetidos({Literal(*inicio), Literal(*fim)}, c->second.marcadores));
        break;
      case Marcadores::kInventario:
        execucoes.push_back(Repetidos({Literal(*inventario)}, c->second.marcadores));
        break;
      case Marcadores::kDia:
        for (double d = inicio->Valor; d <= fim->Valor; d += 1) {
          const auto dia = DataHora{d}.Data();
          execucoes.push_back(Repetidos({std::to_string(static_cast<unsigned>(dia.day())),
                                         std::to_string(static_cast<unsigned>(dia.month())),
                                         std::to_string(static_cast<int>(dia.year()))},
                                        c->second.marcadores));
        }
        break;
    }
    for (const auto& valores : execucoes) {
      std::string sql = c->second.sql();
      if (!Preencher(sql, valores)) {
        std::cerr << "O registro " << grupo << " não tem " << c->second.marcadores
                  << " marcadores.\n";
        return 2;
      }
      std::cout << "-- registro " << grupo << "\n" << sql << ";\n";
    }
  }
  return 0;
}
