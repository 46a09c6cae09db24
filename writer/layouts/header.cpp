// Records 10 and 11.
#include "writer/format.h"
#include "writer/layouts.h"
#include "writer/text.h"

namespace sintegra {

std::string LinhaRegistro10(const TRegistro10& r) {
  // The telephone is zero-filled to 10 and then cut to its first 10 characters: a number
  // with the long-distance prefix keeps its first ten digits.
  const std::string telefone = PrefixarZeros(RemoverPontuacao(r.Telefone), 10);
  return Linha("10")
      .DigitosSemPontuacao(r.CNPJ, 14)
      .Alfa(Aparar(RemoverPontuacao(r.Inscricao)), 14)
      .Alfa(r.RazaoSocial, 35)
      .Alfa(r.Cidade, 30)
      .Alfa(r.Estado, 2)
      .Alfa(telefone, 10)
      .Data(r.DataInicial)
      .Data(r.DataFinal)
      .Alfa(r.CodigoConvenio, 1)
      .Alfa(r.NaturezaInformacoes, 1)
      .Alfa(r.FinalidadeArquivo, 1)
      .Texto();
}

std::string LinhaRegistro11(const TRegistro11& r) {
  return Linha("11")
      .Alfa(r.Endereco, 34)
      .DigitosSemPontuacao(r.Numero, 5)
      .Alfa(r.Complemento, 22)
      .Alfa(r.Bairro, 15)
      .DigitosSemPontuacao(r.Cep, 8)
      .Alfa(r.Responsavel, 28)
      .DigitosSemPontuacao(r.Telefone, 12)
      .Texto();
}

}  // namespace sintegra
