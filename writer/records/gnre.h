// Record 55: a GNRE, the interstate tax payment form.
#ifndef KORVAN_WRITER_RECORDS_GNRE_H_
#define KORVAN_WRITER_RECORDS_GNRE_H_

#include <cstdint>
#include <string>

#include "common/date_time.h"
#include "writer/record_list.h"

namespace sintegra {

// A payment form held as plain data. A builder fills it and hands it to Lista55's Adicionar, which
// then owns it and keeps duplicates.
struct Registro55 {
  std::string CNPJ;
  std::string Inscricao;
  DataHora DataPagamento;
  std::string UF;
  std::string UFFavorecida;
  // Bank and branch are integers, so leading zeros of their codes are not kept.
  std::int32_t Banco = 0;
  std::int32_t Agencia = 0;
  std::string Numero;
  double Valor = 0;
  DataHora Vencimento;
  std::string MesAno;  // MMYYYY
  std::string NumeroConvenio;
};
using Lista55 = ListaDeRegistros<Registro55>;

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_GNRE_H_
