// Records 10 and 11.
#include "writer/format.h"
#include "writer/layouts.h"
#include "writer/text.h"

namespace sintegra {
namespace {

// An address without a house number is written "S/N" (or "SN", "s/n"); the numeric field
// then holds zeros.
std::string_view NumeroDaCasa(std::string_view numero) {
  const std::string sem_pontuacao = RemoverPontuacao(numero);
  if (sem_pontuacao.size() == 2 && (sem_pontuacao[0] == 'S' || sem_pontuacao[0] == 's') &&
      (sem_pontuacao[1] == 'N' || sem_pontuacao[1] == 'n')) {
    return {};
  }
  return numero;
}

}  // namespace

std::string LinhaRegistro10(const Registro10& r) {
  // The telephone is zero-filled to 10 and then cut to its first 10 characters: a number
  // with the long-distance prefix keeps its first ten digits.
  return Linha(kLeiaute10)
      .DigitosSemPontuacao(r.CNPJ)
      .Alfa(Aparar(RemoverPontuacao(r.Inscricao)))
      .Alfa(r.RazaoSocial)
      .Alfa(r.Cidade)
      .Alfa(r.Estado)
      .DigitosCortados(r.Telefone)
      .Data(r.DataInicial)
      .Data(r.DataFinal)
      .Alfa(r.CodigoConvenio)
      .Alfa(r.NaturezaInformacoes)
      .Alfa(r.FinalidadeArquivo)
      .Texto();
}

std::string LinhaRegistro11(const Registro11& r) {
  return Linha(kLeiaute11)
      .Alfa(r.Endereco)
      .DigitosSemPontuacao(NumeroDaCasa(r.Numero))
      .Alfa(r.Complemento)
      .Alfa(r.Bairro)
      .DigitosSemPontuacao(r.Cep)
      .Alfa(r.Responsavel)
      .DigitosSemPontuacao(r.Telefone)
      .Texto();
}

}  // namespace sintegra
