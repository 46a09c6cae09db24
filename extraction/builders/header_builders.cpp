// Records 10 and 11: the informant and the header options of the file.
#include <cctype>

#include "common/error.h"
#include "common/text.h"
#include "extraction/builders/builders.h"

namespace sintegra {
namespace {

constexpr OrigemColuna kOrigens10[] = {
    {"CNPJ", "ENT.ENT_CNPJCPF"},
    {"RAZAO_SOCIAL", "ENT.ENT_NOME"},
    {"CIDADE", "CID.CID_NOME"},
    {"ESTADO", "UF.UF_APELIDO"},
    {"TELEFONE_FAX", "ENT_END.ENTE_TEL1DDD e ENT_END.ENTE_TEL1"},
};

constexpr OrigemColuna kOrigens11[] = {
    {"NUMERO", "ENT_END.ENTE_NO"},
    {"CEP", "ENT_END.ENTE_CEP"},
    {"TELEFONE", "ENT_END.ENTE_TEL1DDD e ENT_END.ENTE_TEL1"},
};

constexpr const char* kSemEmpresa =
    "Empresa não encontrada no banco de dados: nenhuma linha da tabela ENT com ENT_IDCLASSE = "
    "'LIC' tem documento (ENT_DOC) e endereço (ENT_END) com cidade (CID) e estado (UF).";
constexpr const char* kSemEnderecoPrincipal =
    "Endereço principal da empresa não encontrado: nenhuma linha da tabela ENT_END com "
    "ENTE_TIPO = 1 para a entidade de ENT_IDCLASSE = 'LIC' (ENT).";

// An address without number, written "S/N" (or "s/n", "SN"...) in the ERP.
bool SemNumero(std::string_view numero) {
  std::string letras;
  for (char c : numero) {
    if (c != ' ' && c != '/' && c != '.' && c != '-') {
      letras.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  return letras == "SN";
}

}  // namespace

std::string RegimeTributario(const TDm_Sintegra& dm) {
  return dm.Registro10.Texto("TIPO");
}

std::vector<ValorParametro> PeriodoRepetido(const Geracao& c, std::size_t marcadores) {
  std::vector<ValorParametro> valores;
  valores.reserve(marcadores);
  for (std::size_t i = 0; i < marcadores; ++i) {
    valores.emplace_back(i % 2 == 0 ? c.DataInicial : c.DataFinal);
  }
  return valores;
}

void VerificarInformante(const TDm_Sintegra& dm) {
  // A chain that did not open at start-up reports its own error when it is read.
  if (dm.Registro10.Ativa() && dm.Registro10.Eof()) throw ErroSintegra(kSemEmpresa);
  if (dm.Registro11.Ativa() && dm.Registro11.Eof()) throw ErroSintegra(kSemEnderecoPrincipal);
}

void PreencherRegistro10(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c) {
  VerificarInformante(dm);
  // The row read at start-up: an informant with several addresses gives several rows, and the
  // first one the database returned stands.
  const CadeiaConsulta& q = dm.Registro10;
  const LeituraVerificada v(q, kOrigens10, nullptr);
  Registro10& r = sintegra.Registro10;
  r.CNPJ = v.Digitos("CNPJ", "CNPJ da empresa", /*obrigatorio=*/true);
  r.Inscricao = q.Texto("INSCRICAO_ESTADUAL");
  r.RazaoSocial = v.Texto("RAZAO_SOCIAL", "Razão social da empresa não informada");
  r.Cidade = v.Texto("CIDADE", "Cidade da empresa não informada");
  r.Estado = v.Texto("ESTADO", "Estado da empresa não informado");
  r.Telefone = v.Digitos("TELEFONE_FAX", "Telefone da empresa");
  r.DataInicial = c.DataInicial;
  r.DataFinal = c.DataFinal;
  r.CodigoConvenio = Codigo(c.Convenio);
  r.NaturezaInformacoes = Codigo(c.Natureza);
  r.FinalidadeArquivo = Codigo(c.Finalidade);
}

void PreencherRegistro11(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c) {
  VerificarInformante(dm);
  const CadeiaConsulta& q = dm.Registro11;
  const LeituraVerificada v(q, kOrigens11, nullptr);
  Registro11& r = sintegra.Registro11;
  r.Endereco = q.Texto("ENDERECO");
  r.Complemento = q.Texto("COMPLEMENTO");
  // An address without number has the number zeroed and "s/n" in the complement, as the
  // state's guide asks.
  if (const std::string numero = q.Texto("NUMERO"); SemNumero(numero)) {
    r.Numero.clear();
    if (Aparar(r.Complemento).empty()) r.Complemento = "s/n";
  } else {
    r.Numero = v.Digitos("NUMERO", "Número do endereço da empresa");
  }
  r.Bairro = q.Texto("BAIRRO");
  r.Cep = v.Digitos("CEP", "CEP da empresa");
  // The name as the user left it in the window (or on the command line), which starts as
  // the one stored in the database.
  r.Responsavel = c.Responsavel;
  r.Telefone = v.Digitos("TELEFONE", "Telefone da empresa");
}

}  // namespace sintegra
