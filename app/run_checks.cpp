/*
 * Turns the fields a user filled in into a Geracao, or into the first refusal met, with the
 * message, caption, icon and fields its box needs. Erro and Informacao build the two kinds of
 * refusal, and Hoje gives the local date that LerGeracao takes as today.
 */
#include "app/run_checks.h"

#include <ctime>
#include <utility>

#include "common/text.h"

namespace app {
namespace {

using sintegra::DataHora;
using sintegra::LerDataDDMMAAAA;

// An error box; `valores` may leave out `campo`, the field that gets the focus.
Recusa Erro(std::string mensagem, Campo campo, std::vector<Campo> valores) {
  return Recusa{std::move(mensagem), "Erro", Icone::Erro, campo, std::move(valores)};
}

// An information box refuses just the field it focuses.
Recusa Informacao(std::string mensagem, Campo campo) {
  return Recusa{std::move(mensagem), "Informação", Icone::Informacao, campo, {campo}};
}

}  // namespace

std::variant<Geracao, Recusa> LerGeracao(const CamposDaGeracao& campos,
                                         std::chrono::year_month_day hoje) {
  // A name of blanks alone would reach record 11 as an empty responsible person.
  if (sintegra::Aparar(campos.Responsavel).empty()) {
    return Informacao("Informe o nome do responsável", Campo::Responsavel);
  }

  // Both dates are read before either is judged, so that one refusal names every unreadable one:
  // an unreadable start with a good end gives valores {DataInicial}.
  const auto fim = LerDataDDMMAAAA(campos.DataFinal);
  const auto inicio = LerDataDDMMAAAA(campos.DataInicial);
  if (!fim || !inicio) {
    std::vector<Campo> invalidas;
    if (!inicio) invalidas.push_back(Campo::DataInicial);
    if (!fim) invalidas.push_back(Campo::DataFinal);
    return Erro("Intervalo de datas inválido.", Campo::DataInicial, std::move(invalidas));
  }
  // Equal dates pass, as a period of one day.
  if (*inicio > *fim) {
    return Erro("Data Final não pode ser menor que a inicial", Campo::DataFinal,
                {Campo::DataInicial, Campo::DataFinal});
  }
  if (*fim > DataHora::DeData(hoje)) {
    return Erro("Data Final não pode ser maior que a data atual", Campo::DataFinal,
                {Campo::DataFinal});
  }

  Geracao geracao;
  geracao.DataInicial = *inicio;
  geracao.DataFinal = *fim;
  // The inventory needs its date; without one the whole run would fail halfway.
  if (campos.Grupos.Contem(Grupo::R74)) {
    // Text of blanks alone counts as empty, and gets the information box rather than the error of
    // an unreadable date.
    if (sintegra::Aparar(campos.DataInventario).empty()) {
      return Informacao(kMensagemInventarioSemData, Campo::DataInventario);
    }
    const auto inventario = LerDataDDMMAAAA(campos.DataInventario);
    if (!inventario) {
      return Erro("Data do inventário inválida.", Campo::DataInventario, {Campo::DataInventario});
    }
    // Worked example: 30/12/9999 passes, 31/12/9999 is refused.
    if (*inventario > DataHora::DeData(9999, 12, 30)) {
      return Erro(kMensagemInventarioForaDoAlcance, Campo::DataInventario, {Campo::DataInventario});
    }
    // Ownership is checked only when 74 is ticked; otherwise it is copied below as chosen.
    if (campos.Posse != PosseDasMercadorias::DoInformanteEmSeuPoder) {
      return Erro(kMensagemPosseNaoSuportada, Campo::Posse, {Campo::Posse});
    }
    // Set only when 74 is ticked; otherwise DataInventario keeps Geracao's default.
    geracao.DataInventario = *inventario;
  }
  geracao.Convenio = campos.Convenio;
  geracao.Natureza = campos.Natureza;
  geracao.Finalidade = campos.Finalidade;
  geracao.ValorInventario = campos.ValorInventario;
  geracao.Posse = campos.Posse;
  geracao.Grupos = campos.Grupos;
  geracao.Responsavel = campos.Responsavel;
  // Responsavel is copied as typed: the trimming above only tests it.
  geracao.Pasta = campos.Pasta;
  return geracao;
}

std::chrono::year_month_day Hoje() {
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // Both fill the caller's tm rather than a shared buffer; the argument order differs between
  // them.
  localtime_s(&local, &agora);
#else
  localtime_r(&agora, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0: tm_year 124 with tm_mon 2 gives year 2024, month
  // 3.
  return std::chrono::year{local.tm_year + 1900} /
         std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
         std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

}  // namespace app
