/*
 * Runs one named statement as a forward cursor. Ligar points it at a transaction. Abrir checks the
 * values against the parameter list, prepares the statement once on first use, binds by position
 * and fetches the first row; Proximo then advances. Column reads go by name through Coluna. A text
 * set by DefinirTexto for the current row overrides the cursor's value, and is parsed back when
 * read as a number or date, until Proximo, Abrir or Fechar clears it.
 */
#include "extraction/query_chain.h"

#include <charconv>
#include <utility>

#include "extraction/firebird/error.h"

namespace sintegra {
namespace {

// Fills the type into the "deve ser ..." message of Abrir; the empty text is only for a value
// outside the enum.
const char* NomeTipo(TipoParametro tipo) {
  switch (tipo) {
    case TipoParametro::kData:
      return "uma data";
    case TipoParametro::kInteiroCurto:
      return "um número inteiro";
    case TipoParametro::kTexto:
      return "um texto";
  }
  return "";
}

// Each parameter type accepts exactly one alternative of the variant: kInteiroCurto takes int
// only, so a date or a text given for it makes Abrir throw.
bool TipoConfere(TipoParametro tipo, const ValorParametro& valor) {
  switch (tipo) {
    case TipoParametro::kData:
      return std::holds_alternative<DataHora>(valor);
    case TipoParametro::kInteiroCurto:
      return std::holds_alternative<int>(valor);
    case TipoParametro::kTexto:
      return std::holds_alternative<std::string>(valor);
  }
  return false;
}

}  // namespace

// Anything that is neither a date nor an int is the third and last alternative, std::string, so
// the std::get below always finds it. Element i of the vector becomes parameter i of the
// statement.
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

CadeiaConsulta::CadeiaConsulta(std::string nome, std::vector<ParametroConsulta> parametros,
                               std::string sql)
    : nome_(std::move(nome)), parametros_(std::move(parametros)), sql_(std::move(sql)) {}

// Fechar runs first, so the cursor goes before the statement it was opened from. Dropping comando_
// discards the statement prepared on the former transaction, so the next Abrir prepares it again
// on the new one.
void CadeiaConsulta::Ligar(fb::Transacao& transacao) {
  Fechar();
  comando_.reset();
  transacao_ = &transacao;
}

void CadeiaConsulta::Fechar() {
  cursor_.reset();
  editados_.clear();
  ativa_ = false;
}

void CadeiaConsulta::Abrir(const std::vector<ValorParametro>& valores) {
  Fechar();
  if (transacao_ == nullptr) {
    throw fb::ErroBanco("Sem conexão com o banco de dados: a consulta " + nome_ +
                        " não pode ser aberta.");
  }
  // An empty vector is accepted with any list: nothing is bound after LimparParametros, so every
  // parameter stays empty. Otherwise the counts must match: a list of 4 and 3 values throws.
  if (!valores.empty() && valores.size() != parametros_.size()) {
    throw fb::ErroBanco("A consulta " + nome_ + " recebe " + std::to_string(parametros_.size()) +
                        " parâmetros, não " + std::to_string(valores.size()) + ".");
  }
  for (std::size_t i = 0; i < valores.size(); ++i) {
    if (!TipoConfere(parametros_[i].tipo, valores[i])) {
      throw fb::ErroBanco("O parâmetro " + std::to_string(i) + " (" + parametros_[i].nome +
                          ") da consulta " + nome_ + " deve ser " + NomeTipo(parametros_[i].tipo) +
                          ".");
    }
  }
  // Prepared only on the first Abrir after Ligar and reused by later openings; the engine's count
  // of markers is still checked on every opening.
  if (!comando_) comando_.emplace(*transacao_, sql_, "a consulta " + nome_);
  if (comando_->QuantidadeParametros() != parametros_.size()) {
    throw fb::ErroBanco("A consulta " + nome_ + " tem " +
                        std::to_string(comando_->QuantidadeParametros()) +
                        " marcadores de parâmetro e " + std::to_string(parametros_.size()) +
                        " parâmetros na lista.");
  }
  comando_->LimparParametros();
  VincularParametros(*comando_, valores);
  cursor_.emplace(comando_->Abrir());
  ativa_ = true;
  // ativa_ is already true here, so an empty result shows up through Eof as a cursor without a
  // row, not as a closed chain.
  cursor_->Proxima();
}

// A closed chain answers true before cursor_ is touched, so an empty optional is never
// dereferenced.
bool CadeiaConsulta::Eof() const {
  return !ativa_ || !cursor_->TemLinha();
}

void CadeiaConsulta::Proximo() {
  if (!ativa_) throw fb::ErroBanco("A consulta " + nome_ + " está fechada.");
  // Edits belong to the current row only, so they are dropped before moving.
  editados_.clear();
  cursor_->Proxima();
}

// Every named read goes through here: a closed chain throws before the cursor is used, and an
// unknown name throws naming the chain.
std::size_t CadeiaConsulta::Coluna(std::string_view nome) const {
  if (!ativa_) {
    throw fb::ErroBanco("A consulta " + nome_ + " está fechada: a coluna " + std::string(nome) +
                        " não pode ser lida.");
  }
  const auto indice = cursor_->Indice(nome);
  if (!indice) {
    throw fb::ErroBanco("A coluna " + std::string(nome) + " não existe na consulta " + nome_ + ".");
  }
  return *indice;
}

const std::string* CadeiaConsulta::Editado(std::size_t coluna) const {
  const auto achado = editados_.find(coluna);
  return achado == editados_.end() ? nullptr : &achado->second;
}

// Called only after Editado found an edit for this column, so the dereference has a value; it
// always throws.
void CadeiaConsulta::ErroEditado(std::size_t coluna, std::string_view tipo) const {
  throw fb::ErroBanco("O valor \"" + *Editado(coluna) + "\" da coluna " +
                      cursor_->NomeColuna(coluna) + " da consulta " + nome_ +
                      " não pode ser lido como " + std::string(tipo) + ".");
}

// An edited column is never NULL, even when the edit is the empty text.
bool CadeiaConsulta::Nulo(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  return Editado(c) == nullptr && cursor_->Nulo(c);
}

std::string CadeiaConsulta::Texto(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  if (const std::string* editado = Editado(c)) return *editado;
  return cursor_->Texto(c);
}

std::int64_t CadeiaConsulta::Inteiro(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  if (const std::string* editado = Editado(c)) {
    std::int64_t valor = 0;
    const auto [fim, erro] =
        std::from_chars(editado->data(), editado->data() + editado->size(), valor);
    // The edit must parse as a whole: "12" gives 12, "12a" leaves fim on the 'a' and throws, and
    // "" throws as well.
    if (editado->empty() || erro != std::errc{} || fim != editado->data() + editado->size()) {
      ErroEditado(c, "número inteiro");
    }
    return valor;
  }
  return cursor_->Inteiro(c);
}

fb::DecimalExato CadeiaConsulta::DecimalExato(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  if (const std::string* editado = Editado(c)) {
    fb::DecimalExato valor;
    // An edit that DecimalExato::Ler cannot parse throws, naming the value, the column and the
    // chain.
    if (!fb::DecimalExato::Ler(*editado, valor)) ErroEditado(c, "número");
    return valor;
  }
  return cursor_->Decimal(c);
}

double CadeiaConsulta::Decimal(std::string_view coluna) const {
  // Goes through the exact decimal, so an edited text is parsed the same way before conversion.
  return DecimalExato(coluna).ParaDouble();
}

DataHora CadeiaConsulta::Data(std::string_view coluna) const {
  const std::size_t c = Coluna(coluna);
  if (const std::string* editado = Editado(c)) {
    if (const auto data = LerDataDDMMAAAA(*editado)) return *data;
    // ErroEditado never returns, so an edit that does not parse as a date never falls through to
    // the cursor's value.
    ErroEditado(c, "data");
  }
  return cursor_->Data(c);
}

void CadeiaConsulta::DefinirTexto(std::string_view coluna, std::string valor) {
  // Coluna checks the name first, so editing a closed chain or an unknown column throws and stores
  // nothing; a second edit of the same column replaces the first.
  editados_[Coluna(coluna)] = std::move(valor);
}

}  // namespace sintegra
