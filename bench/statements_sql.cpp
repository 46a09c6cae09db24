// Prints the statements of a run as a script for isql-fb, the period's dates written in place
// of the markers: the same work the program asks of the database, answered by Firebird's own
// client, to set the program's time against.
//
//   statements_sql DD/MM/AAAA DD/MM/AAAA [50,51,53,54,55,75,...]
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "extraction/statements.h"
#include "writer/date_time.h"

namespace {

struct Consulta {
  std::string (*sql)();
  int marcadores;  // date markers, the period's start and end in turn
};

std::string Literal(sintegra::TDateTime data) {
  const auto d = data.Data();
  char texto[32];
  std::snprintf(texto, sizeof texto, "DATE '%04d-%02u-%02u'", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return texto;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "Uso: statements_sql DD/MM/AAAA DD/MM/AAAA [grupos]\n";
    return 2;
  }
  const auto inicio = sintegra::LerDataDDMMAAAA(argv[1]);
  const auto fim = sintegra::LerDataDDMMAAAA(argv[2]);
  if (!inicio || !fim) {
    std::cerr << "Datas inválidas.\n";
    return 2;
  }
  namespace q = sintegra::consultas;
  const std::map<std::string, Consulta> consultas = {
      {"10", {q::Registro10, 0}},   {"11", {q::Registro11, 0}},   {"50", {q::Registro50, 6}},
      {"51", {q::Registro51, 6}},   {"53", {q::Registro53, 6}},   {"54", {q::Registro54Periodo, 4}},
      {"55", {q::Registro55, 0}},   {"75", {q::Registro75, 6}},   {"60M", {q::Registro60M, 2}},
      {"60A", {q::Registro60A, 2}}, {"60I", {q::Registro60I, 2}}, {"60D", {q::Registro60D, 2}},
      {"60R", {q::Registro60R, 2}}, {"61R", {q::Registro61R, 4}},
  };
  std::string grupos = argc > 3 ? argv[3] : "10,11,50,51,53,54,55,75";
  std::stringstream lista(grupos);
  std::string grupo;
  std::cout << "SET HEADING OFF;\nSET COUNT OFF;\n";
  while (std::getline(lista, grupo, ',')) {
    const auto c = consultas.find(grupo);
    if (c == consultas.end()) {
      std::cerr << "Grupo sem consulta de período simples: " << grupo << "\n";
      return 2;
    }
    std::string sql = c->second.sql();
    int i = 0;
    for (std::size_t p = sql.find('?'); p != std::string::npos; p = sql.find('?', p)) {
      const std::string valor = Literal(i++ % 2 == 0 ? *inicio : *fim);
      sql.replace(p, 1, valor);
      p += valor.size();
    }
    if (i != c->second.marcadores) {
      std::cerr << "O registro " << grupo << " tem " << i << " marcadores, não "
                << c->second.marcadores << ".\n";
      return 2;
    }
    std::cout << "-- registro " << grupo << "\n" << sql << ";\n";
  }
  return 0;
}
