/*
 * Binds a statement's markers from the run request and reads its rows by column name.
 * ValoresDosMarcadores turns each Marcador into a value, and VincularParametros sets those values
 * by position. Leitura prepares the statement once in its constructor, checking its parameter
 * count against the declared markers, then binds and runs it again on each Abrir. Column names are
 * resolved through a small cache that lasts across rows and openings.
 */
#include "extraction/reading.h"

#include <utility>

#include "extraction/firebird/error.h"

namespace sintegra {

void VincularParametros(fb::Comando& comando, const std::vector<ValorParametro>& valores) {
  for (std::size_t i = 0; i < valores.size(); ++i) {
    if (const auto* data = std::get_if<DataHora>(&valores[i])) {
      comando.DefinirData(i, *data);
    } else if (const auto* numero = std::get_if<int>(&valores[i])) {
      comando.DefinirInteiro(i, *numero);
    } else {
      comando.DefinirTexto(i, std::get<std::string>(valores[i]));
    }
  }
}

std::vector<ValorParametro> ValoresDosMarcadores(const Consulta& consulta, const Geracao& geracao,
                                                 std::optional<std::chrono::year_month_day> dia,
                                                 const std::optional<std::string>& numero) {
  // Builds the exception without throwing it, so each case below is one throw naming what is
  // missing.
  const auto faltando = [&consulta](const char* o_que) {
    return ErroSintegra("A consulta " + consulta.Nome + " pede " + o_que +
                        ", que a leitura não tem.");
  };
  std::vector<ValorParametro> valores;
  valores.reserve(consulta.Marcadores.size());
  for (const Marcador marcador : consulta.Marcadores) {
    switch (marcador) {
      case Marcador::Inicio:
        valores.emplace_back(geracao.DataInicial);
        break;
      case Marcador::Fim:
        valores.emplace_back(geracao.DataFinal);
        break;
      case Marcador::DataInventario:
        if (!geracao.DataInventario) throw faltando("a data do inventário");
        valores.emplace_back(*geracao.DataInventario);
        break;
      // Dia, Mes and Ano all need `dia`. Day and month convert through unsigned, and the year
      // converts to int directly: 2024-03-05 gives 5, 3 and 2024.
      case Marcador::Dia:
        if (!dia) throw faltando("o dia");
        valores.emplace_back(static_cast<int>(static_cast<unsigned>(dia->day())));
        break;
      case Marcador::Mes:
        if (!dia) throw faltando("o dia");
        valores.emplace_back(static_cast<int>(static_cast<unsigned>(dia->month())));
        break;
      case Marcador::Ano:
        if (!dia) throw faltando("o dia");
        valores.emplace_back(static_cast<int>(dia->year()));
        break;
      case Marcador::NumeroDaNota:
        if (!numero) throw faltando("o número da nota");
        valores.emplace_back(*numero);
        break;
    }
  }
  return valores;
}

Leitura::Leitura(fb::Transacao& transacao, Consulta consulta,
                 const ObservadorDeLeituras& observador)
    : consulta_(std::move(consulta)),
      comando_(transacao, consulta_.Sql, "a consulta " + consulta_.Nome) {
  // A mismatch between the engine's parameter count and the recorded markers throws at
  // construction, before any opening.
  if (comando_.QuantidadeParametros() != consulta_.Marcadores.size()) {
    throw fb::ErroBanco("A consulta " + consulta_.Nome + " tem " +
                        std::to_string(comando_.QuantidadeParametros()) +
                        " marcadores de parâmetro no SQL e " +
                        std::to_string(consulta_.Marcadores.size()) + " declarados.");
  }
  // The observer sees only a statement that was prepared and passed the marker check.
  if (observador) observador(*this);
}

void Leitura::Abrir(const Geracao& geracao, std::optional<std::chrono::year_month_day> dia,
                    const std::optional<std::string>& numero) {
  // The former cursor is dropped before the parameters change. If binding throws (a value the
  // request lacks), the reading is left with no cursor, and Eof is true.
  cursor_.reset();
  comando_.LimparParametros();
  VincularParametros(comando_, ValoresDosMarcadores(consulta_, geracao, dia, numero));
  cursor_.emplace(comando_.Abrir());
  cursor_->Proxima();
}

bool Leitura::Eof() const {
  return !cursor_ || !cursor_->TemLinha();
}

// Before the first opening there is no cursor, and the call does nothing.
void Leitura::Proxima() {
  if (cursor_) cursor_->Proxima();
}

std::size_t Leitura::Coluna(std::string_view nome) const {
  if (!cursor_) {
    throw fb::ErroBanco("A consulta " + consulta_.Nome + " não foi aberta: a coluna " +
                        std::string(nome) + " não pode ser lida.");
  }
  // Builders read the columns of every row in the same order: the name expected next is tried
  // first, then the others remembered, exactly as written.
  const std::size_t lembradas = lembradas_.size();
  // k visits every remembered name once, starting at esperada_ and wrapping: with 3 remembered and
  // esperada_ at 2, it tries 2, 0, 1. A hit makes the following name the expected one, wrapping to
  // 0 after the last.
  for (std::size_t k = 0; k < lembradas; ++k) {
    std::size_t i = esperada_ + k;
    if (i >= lembradas) i -= lembradas;
    if (lembradas_[i].nome == nome) {
      esperada_ = i + 1 < lembradas ? i + 1 : 0;
      return lembradas_[i].posicao;
    }
  }
  // Only names not yet remembered reach the cursor's search. The positions stay valid across
  // openings, because the prepared statement does not change.
  const auto indice = cursor_->Indice(nome);
  if (!indice) {
    throw fb::ErroBanco("A coluna " + std::string(nome) + " não existe na consulta " +
                        consulta_.Nome + ".");
  }
  // A statement has a few dozen columns; a builder that made up names on the fly would only
  // stop being remembered past this.
  constexpr std::size_t kMaximoLembradas = 128;
  // A new name goes at the end, and the expectation restarts at 0, so on the next row the first
  // name asked is found at once. Past 128 names, a new name is still returned but is searched
  // again on every read.
  if (lembradas < kMaximoLembradas) {
    lembradas_.push_back({std::string(nome), *indice});
    esperada_ = 0;
  }
  return *indice;
}

bool Leitura::Nulo(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  return cursor_->Nulo(c);
}

std::string Leitura::Texto(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  return cursor_->Texto(c);
}

std::int64_t Leitura::Inteiro(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  return cursor_->Inteiro(c);
}

fb::DecimalExato Leitura::Decimal(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  return cursor_->Decimal(c);
}

DataHora Leitura::Data(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  return cursor_->Data(c);
}

}  // namespace sintegra
