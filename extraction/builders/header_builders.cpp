// Records 10 and 11: the informant and the header options of the file.
#include <cctype>

#include "common/error.h"
#include "common/text.h"
#include "extraction/builders/builders.h"
#include "extraction/statements.h"

namespace sintegra {
namespace {

// Maps the company query's columns to the ERP tables they come from, so refusals point the user to
// the field to correct.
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

// Thrown by VerificarInformante when the company query returns no row.
constexpr const char* kSemEmpresa =
    "Empresa não encontrada no banco de dados: nenhuma linha da tabela ENT com ENT_IDCLASSE = "
    "'LIC' tem documento (ENT_DOC) e endereço (ENT_END) com cidade (CID) e estado (UF).";
constexpr const char* kSemEnderecoPrincipal =
    "Endereço principal da empresa não encontrado: nenhuma linha da tabela ENT_END com "
    "ENTE_TIPO = 1 para a entidade de ENT_IDCLASSE = 'LIC' (ENT).";

// An address without number, written "S/N" (or "s/n", "SN"...) in the ERP.
bool SemNumero(std::string_view numero) {
  // Blanks, slashes, dots and hyphens are dropped and the rest upper-cased: "s/n", "S. N." and
  // "S-N" all become "SN", while "S/N 12" becomes "SN12" and is not treated as missing.
  std::string letras;
  for (char c : numero) {
    if (c != ' ' && c != '/' && c != '.' && c != '-') {
      letras.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  return letras == "SN";
}

RegimeTributario Regime(const Leitura& empresa) {
  // Compared as exact text: "1" and "2" pick the Simples regimes, and anything else, blank or " 1"
  // included, is Normal.
  const std::string crt = empresa.Texto("TIPO");
  if (crt == "1") return RegimeTributario::SimplesNacional;
  if (crt == "2") return RegimeTributario::SimplesNacionalExcessoDeSublimite;
  return RegimeTributario::Normal;
}

}  // namespace

// Reports missing rows as flags instead of throwing, so a caller can read both the name and the
// responsible person before VerificarInformante decides.
Informante LerInformante(BancoDoErp& banco) {
  Informante informante;
  Leitura empresa = banco.Ler(consultas::Empresa());
  empresa.Abrir();
  informante.Encontrado = !empresa.Eof();
  informante.RazaoSocial = empresa.Texto("RAZAO_SOCIAL");
  Leitura endereco = banco.Ler(consultas::EnderecoDaEmpresa());
  endereco.Abrir();
  informante.ComEnderecoPrincipal = !endereco.Eof();
  informante.Responsavel = endereco.Texto("NOME");
  return informante;
}

void VerificarInformante(const Informante& informante) {
  // The company is checked before its address, so a database with neither reports the missing
  // company.
  if (!informante.Encontrado) throw ErroSintegra(kSemEmpresa);
  if (!informante.ComEnderecoPrincipal) throw ErroSintegra(kSemEnderecoPrincipal);
}

RegimeTributario MontarCabecalho(BancoDoErp& banco, const Geracao& c, Registro10& r10,
                                 Registro11& r11) {
  Leitura empresa = banco.Ler(consultas::Empresa());
  empresa.Abrir();
  Leitura endereco = banco.Ler(consultas::EnderecoDaEmpresa());
  endereco.Abrir();
  // Both queries are checked before any column is read, so every read below has a row.
  VerificarInformante(Informante{!empresa.Eof(), !endereco.Eof(), {}, {}});

  // No document description: there is one company, and the column origin alone locates the value.
  const LeituraVerificada v10(empresa, kOrigens10, nullptr);
  // Only the CNPJ is required here; the telephone passes Digitos when blank.
  r10.CNPJ = v10.Digitos("CNPJ", "CNPJ da empresa", /*obrigatorio=*/true);
  r10.Inscricao = empresa.Texto("INSCRICAO_ESTADUAL");
  r10.RazaoSocial = v10.Texto("RAZAO_SOCIAL", "Razão social da empresa não informada");
  r10.Cidade = v10.Texto("CIDADE", "Cidade da empresa não informada");
  r10.Estado = v10.Texto("ESTADO", "Estado da empresa não informado");
  r10.Telefone = v10.Digitos("TELEFONE_FAX", "Telefone da empresa");
  r10.DataInicial = c.DataInicial;
  r10.DataFinal = c.DataFinal;
  r10.CodigoConvenio = Codigo(c.Convenio);
  r10.NaturezaInformacoes = Codigo(c.Natureza);
  r10.FinalidadeArquivo = Codigo(c.Finalidade);

  const LeituraVerificada v11(endereco, kOrigens11, nullptr);
  r11.Endereco = endereco.Texto("ENDERECO");
  r11.Complemento = endereco.Texto("COMPLEMENTO");
  // An address without number has the number zeroed and "s/n" in the complement, as the
  // state's guide asks.
  if (const std::string numero = endereco.Texto("NUMERO"); SemNumero(numero)) {
    r11.Numero.clear();
    // A complement the user already filled is kept as it is.
    if (Aparar(r11.Complemento).empty()) r11.Complemento = "s/n";
  } else {
    r11.Numero = v11.Digitos("NUMERO", "Número do endereço da empresa");
  }
  r11.Bairro = endereco.Texto("BAIRRO");
  r11.Cep = v11.Digitos("CEP", "CEP da empresa");
  // The name as the user left it in the window (or on the command line), which starts as
  // the one stored in the database.
  r11.Responsavel = c.Responsavel;
  r11.Telefone = v11.Digitos("TELEFONE", "Telefone da empresa");
  // The regime comes from the same company row as record 10.
  return Regime(empresa);
}

}  // namespace sintegra
