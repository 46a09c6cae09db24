#include "app/run_checks.h"

#include <ctime>

#include "common/text.h"

namespace app {
namespace {

using sintegra::LerDataDDMMAAAA;
using sintegra::DataHora;

Recusa Erro(std::string mensagem, Campo campo, std::vector<Campo> valores) {
  return Recusa{std::move(mensagem), "Erro", Icone::Erro, campo, std::move(valores)};
}

std::string SemBarras(const std::string& ddmmaaaa) {
  std::string s;
  for (char c : ddmmaaaa) {
    if (c != '/') s.push_back(c);
  }
  return s;
}

}  // namespace

std::optional<Recusa> VerificarParametros(const ParametrosGeracao& parametros,
                                          std::chrono::year_month_day hoje) {
  // A name of blanks alone would reach record 11 as an empty responsible person.
  if (sintegra::Aparar(parametros.Responsavel).empty()) {
    return Recusa{"Informe o nome do responsável",
                  "Informação",
                  Icone::Informacao,
                  Campo::Responsavel,
                  {Campo::Responsavel}};
  }

  const auto fim = LerDataDDMMAAAA(parametros.DataFinal);
  const auto inicio = LerDataDDMMAAAA(parametros.DataInicial);
  if (!fim || !inicio) {
    std::vector<Campo> invalidas;
    if (!inicio) invalidas.push_back(Campo::DataInicial);
    if (!fim) invalidas.push_back(Campo::DataFinal);
    return Erro("Intervalo de datas inválido.", Campo::DataInicial, std::move(invalidas));
  }
  if (*inicio > *fim) {
    return Erro("Data Final não pode ser menor que a inicial", Campo::DataFinal,
                {Campo::DataInicial, Campo::DataFinal});
  }
  if (*fim > DataHora::DeData(hoje)) {
    return Erro("Data Final não pode ser maior que a data atual", Campo::DataFinal,
                {Campo::DataFinal});
  }

  // The inventory needs its date; without one the whole run would fail halfway.
  if (parametros.Gerar(Grupo::R74)) {
    if (sintegra::Aparar(parametros.DataInventario).empty()) {
      return Recusa{kMensagemInventarioSemData,
                    "Informação",
                    Icone::Informacao,
                    Campo::DataInventario,
                    {Campo::DataInventario}};
    }
    const auto inventario = LerDataDDMMAAAA(parametros.DataInventario);
    if (!inventario) {
      return Erro("Data do inventário inválida.", Campo::DataInventario, {Campo::DataInventario});
    }
    if (*inventario > DataHora::DeData(9999, 12, 30)) {
      return Erro(kMensagemInventarioForaDoAlcance, Campo::DataInventario, {Campo::DataInventario});
    }
  }
  return std::nullopt;
}

Periodo PeriodoDe(const ParametrosGeracao& parametros) {
  Periodo periodo;
  periodo.Inicio = LerDataDDMMAAAA(parametros.DataInicial).value_or(DataHora{});
  periodo.Fim = LerDataDDMMAAAA(parametros.DataFinal).value_or(DataHora{});
  periodo.Inventario = LerDataDDMMAAAA(parametros.DataInventario);
  return periodo;
}

std::chrono::year_month_day Hoje() {
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &agora);
#else
  localtime_r(&agora, &local);
#endif
  return std::chrono::year{local.tm_year + 1900} /
         std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
         std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

std::string NomeDoArquivo(const Periodo& periodo) {
  return "Sintegra_" + SemBarras(sintegra::FormatarDDMMAAAA(periodo.Inicio)) + "_" +
         SemBarras(sintegra::FormatarDDMMAAAA(periodo.Fim)) + ".txt";
}

}  // namespace app
