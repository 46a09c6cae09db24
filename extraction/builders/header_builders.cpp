// Records 10 and 11: the informant and the header options of the file.
#include "extraction/builders/builders.h"

namespace sintegra {

std::string RegimeTributario(const TDm_Sintegra& dm) {
  return dm.Registro10.Texto("TIPO");
}

std::vector<ValorParametro> PeriodoRepetido(const ContextoGeracao& c, std::size_t marcadores) {
  std::vector<ValorParametro> valores;
  valores.reserve(marcadores);
  for (std::size_t i = 0; i < marcadores; ++i) {
    valores.emplace_back(i % 2 == 0 ? c.DataInicial : c.DataFinal);
  }
  return valores;
}

void PreencherRegistro10(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  // The row read at start-up: an informant with several addresses gives several rows, and the
  // first one the database returned stands.
  const CadeiaConsulta& q = dm.Registro10;
  TRegistro10& r = sintegra.Registro10;
  r.CNPJ = q.Texto("CNPJ");
  r.Inscricao = q.Texto("INSCRICAO_ESTADUAL");
  r.RazaoSocial = q.Texto("RAZAO_SOCIAL");
  r.Cidade = q.Texto("CIDADE");
  r.Estado = q.Texto("ESTADO");
  r.Telefone = q.Texto("TELEFONE_FAX");
  r.DataInicial = c.DataInicial;
  r.DataFinal = c.DataFinal;
  r.CodigoConvenio = c.CodigoConvenio;
  r.NaturezaInformacoes = c.NaturezaInformacoes;
  r.FinalidadeArquivo = c.FinalidadeArquivo;
}

void PreencherRegistro11(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  const CadeiaConsulta& q = dm.Registro11;
  TRegistro11& r = sintegra.Registro11;
  r.Endereco = q.Texto("ENDERECO");
  r.Numero = q.Texto("NUMERO");
  r.Complemento = q.Texto("COMPLEMENTO");
  r.Bairro = q.Texto("BAIRRO");
  r.Cep = q.Texto("CEP");
  // The name as the user left it in the window (or on the command line), which starts as
  // the one stored in the database.
  r.Responsavel = c.Responsavel;
  r.Telefone = q.Texto("TELEFONE");
}

}  // namespace sintegra
