// Records 10 and 11: the informant and the header options of the file, one of each per file.
#ifndef KORVAN_WRITER_RECORDS_HEADER_H_
#define KORVAN_WRITER_RECORDS_HEADER_H_

#include <string>

#include "common/date_time.h"

namespace sintegra {

struct Registro10 {
  std::string CNPJ;       // punctuation allowed
  std::string Inscricao;  // state registration
  std::string RazaoSocial;
  std::string Cidade;
  std::string Estado;    // two-letter state
  std::string Telefone;  // punctuation allowed
  DataHora DataInicial;
  DataHora DataFinal;
  std::string CodigoConvenio;       // "1", "2" or "3"
  std::string NaturezaInformacoes;  // "1", "2" or "3"
  std::string FinalidadeArquivo;    // "1", "2" or "5"
};

struct Registro11 {
  std::string Endereco;
  std::string Numero;
  std::string Complemento;
  std::string Bairro;
  std::string Cep;          // punctuation allowed
  std::string Responsavel;  // person responsible for the information
  std::string Telefone;     // punctuation allowed
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_HEADER_H_
