/*
 * Turns a one-character code typed by the user into the matching header or inventory choice, and
 * builds the output file's name and path from a run's dates and folder. Every parser goes through
 * one lookup that compares the code with each choice's character value.
 */
#include "extraction/run_request.h"

namespace sintegra {
namespace {

template <class Escolha>
std::optional<Escolha> Escolhida(std::string_view codigo, std::initializer_list<Escolha> escolhas) {
  // Only a code of exactly one character can match, so an empty code or "12" gives nothing.
  if (codigo.size() != 1) return std::nullopt;
  for (Escolha e : escolhas) {
    // A choice's value is its own character, so "5" matches Desfazimento among the finalities.
    if (static_cast<char>(e) == codigo[0]) return e;
  }
  return std::nullopt;
}

// Drops every slash and keeps the other characters in order, so DD/MM/AAAA becomes DDMMAAAA.
std::string SemBarras(const std::string& ddmmaaaa) {
  std::string s;
  for (char c : ddmmaaaa) {
    if (c != '/') s.push_back(c);
  }
  return s;
}

}  // namespace

std::optional<CodigoConvenio> ConvenioDoCodigo(std::string_view codigo) {
  using C = CodigoConvenio;
  // Only the listed choices are accepted, so "4" gives nothing here.
  return Escolhida(codigo, {C::Versao3199, C::Versao6902, C::Alteracao7603});
}

std::optional<CodigoNatureza> NaturezaDoCodigo(std::string_view codigo) {
  using N = CodigoNatureza;
  return Escolhida(codigo, {N::InterestaduaisSoSubstituicao, N::InterestaduaisComOuSemSubstituicao,
                            N::Totalidade});
}

std::optional<CodigoFinalidade> FinalidadeDoCodigo(std::string_view codigo) {
  using F = CodigoFinalidade;
  return Escolhida(codigo, {F::Normal, F::RetificacaoTotal, F::Desfazimento});
}

std::optional<ValorDoInventario> ValorDoInventarioDoCodigo(std::string_view codigo) {
  using V = ValorDoInventario;
  return Escolhida(codigo, {V::PrecoDeVenda, V::CustoMedio, V::CustoUnitario, V::CustoContabil,
                            V::UltimaCompra});
}

std::optional<PosseDasMercadorias> PosseDoCodigo(std::string_view codigo) {
  using P = PosseDasMercadorias;
  return Escolhida(codigo, {P::DoInformanteEmSeuPoder, P::DoInformanteEmPoderDeTerceiros,
                            P::DeTerceirosEmPoderDoInformante});
}

std::string NomeDoArquivo(const Geracao& geracao) {
  // Both dates lose their slashes, giving Sintegra_DDMMAAAA_DDMMAAAA.txt.
  return "Sintegra_" + SemBarras(FormatarDDMMAAAA(geracao.DataInicial)) + "_" +
         SemBarras(FormatarDDMMAAAA(geracao.DataFinal)) + ".txt";
}

std::filesystem::path CaminhoDoArquivo(const Geracao& geracao) {
  return geracao.Pasta / NomeDoArquivo(geracao);
}

}  // namespace sintegra
