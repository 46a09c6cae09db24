/*
 * Checks how the records of a SINTEGRA file refer to each other as its lines are read in order:
 * product codes against their 75 records, and the analytic 60A, 60D and 60I records against the
 * 60M reduction of the same date and printer serial. The caller passes each line to UsoDeProduto,
 * Registro75, Registro60M, Analitico60 or FimDoBloco60, then calls Concluir once. What can be
 * decided on the spot goes to the collector at once; the rest waits in the product table, the
 * reduction map and the pending map until Concluir. Product codes of up to sixteen bytes live in
 * an open-addressing table keyed by their blank-padded bytes, whose per-slot counters Consolidar
 * merges into the entries; longer codes go to an ordered map. Reductions are keyed by 28 bytes,
 * date then serial, read at positions that the static_asserts check are shared by all four 60
 * layouts.
 */
#include "writer/verification/relations.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <tuple>

#include "writer/verification/reader.h"
#include "writer/verification/source_text.h"

namespace sintegra {
namespace {

using Pos = Posicao;
// constexpr so that the positions below are fixed at compile time and the static_asserts can read
// them.
constexpr Posicao P(const LeiauteRegistro& leiaute, std::string_view nome) {
  return PosicaoDe(leiaute, nome);
}
std::string_view F(std::string_view texto, Pos p) {
  return CampoEm(texto, p);
}

namespace r60 {
// The 60M positions are the key layout for every 60 record: Registro60M and Analitico60 both build
// their keys from these two constants.
constexpr Pos kData = P(kLeiaute60M, "Data de emissão");
constexpr Pos kSerie = P(kLeiaute60M, "Número de série do equipamento");
// The analytic records carry the day and the printer where the reduction does.
constexpr bool MesmasPosicoes(const LeiauteRegistro& leiaute) {
  // Only the start positions and the serial's width are compared, so one key builder serves the
  // 60M and the three analytic layouts.
  const Pos data = P(leiaute, "Data de emissão");
  const Pos serie = P(leiaute, "Número de série do equipamento");
  return data.inicio == kData.inicio && serie.inicio == kSerie.inicio &&
         serie.largura == kSerie.largura;
}
// Fails the build if an analytic layout moves the date or the serial, since Analitico60 would then
// build keys that never match their 60M.
static_assert(MesmasPosicoes(kLeiaute60A) && MesmasPosicoes(kLeiaute60D) &&
              MesmasPosicoes(kLeiaute60I));
// The two widths fill ChaveReducao's 28 bytes exactly, matching the Copiar<8> and Copiar<20> calls
// that build every key.
static_assert(kData.largura + kSerie.largura == 28);
}  // namespace r60

// Trims only spaces on the right; leading blanks stay part of the code, so " A" and "A" are
// different products.
std::string_view SemBrancosADireita(std::string_view texto) {
  while (!texto.empty() && texto.back() == ' ')
    texto.remove_suffix(1);
  return texto;
}

// Copies exactly N bytes with no length check and moves the cursor past them; the caller must pass
// a view of at least N bytes.
template <std::size_t N>
void Copiar(char*& destino, std::string_view origem) {
  std::memcpy(destino, origem.data(), N);
  destino += N;
}

// Builds a finding's location from the layout's field at `indice`: the record type, the field
// name, its start and end as the layout reports them, and the value to show.
LocalDoAchado Local(std::int64_t linha, const LeiauteRegistro& leiaute, std::size_t indice,
                    std::string_view valor) {
  LocalDoAchado local;
  local.linha = linha;
  local.registro = leiaute.tipo;
  local.campo = leiaute.campos[indice].nome;
  local.inicio = leiaute.Inicio(indice);
  local.fim = leiaute.Fim(indice);
  local.valor = valor;
  return local;
}

// Eight blank bytes, one per byte of the word, used to overwrite the bytes of a key that lie past
// the end of a field.
constexpr std::uint64_t kBrancos = 0x2020202020202020ULL;

// The bytes of a mask that keeps the first `n` bytes of a word (the first in the lowest byte).
constexpr std::uint64_t Manter(std::size_t n) {
  // Example: n = 3 gives (1 << 24) - 1, with the three low bytes set; n = 0 gives 0, so the whole
  // word turns to blanks. Eight or more keeps the whole word, which also avoids a shift by 64.
  return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
}

// Mixes the two halves of a code into one hash. The table uses only the low bits, through its
// mask, so the final xor folds the high bits down into them.
std::uint64_t Espalhar(std::uint64_t a, std::uint64_t b) {
  std::uint64_t h = (a ^ (b * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 31);
}

}  // namespace

// A long code comes back only through `indice`, with nullptr, so its counts live in the Produto
// itself; a short code returns its slot, whose counters Usar increments and Consolidar later
// merges.
RelacoesEntreRegistros::TabelaDeProdutos::Posicao* RelacoesEntreRegistros::TabelaDeProdutos::Buscar(
    std::string_view linha, std::size_t inicio, std::size_t largura, std::size_t& indice) {
  // The code without its blanks is wanted only for a long code, a short line or a new entry:
  // the items of a month look up the same products again and again.
  const auto codigo = [&] { return SemBrancosADireita(CampoDaLinha(linha, inicio, largura)); };
  // A field wider than sixteen bytes may still hold a short code. Only when the trimmed code
  // itself is longer than sixteen bytes does it go to the map, keyed by the trimmed text.
  if (largura > 16 && codigo().size() > 16) {
    const auto longo = longos_.find(codigo());
    if (longo != longos_.end()) {
      indice = longo->second;
    } else {
      // The new entry's index is the vector's size before the push, and the map stores that same
      // index.
      indice = entradas_.size();
      longos_.emplace(std::string(codigo()), indice);
      entradas_.emplace_back(std::string(codigo()), Produto{});
    }
    return nullptr;
  }
  Posicao procurada;
  // The fast path reads sixteen bytes straight from the line, so the line must reach sixteen bytes
  // past `inicio` even for a narrower field. Example: largura 11 keeps all of the first word and
  // three bytes of the second, and blanks the other five. Blanks inside the field stay blanks, so
  // the key equals that of the trimmed code padded to sixteen.
  if (largura <= 16 && inicio + 16 <= linha.size()) {
    // Sixteen bytes of the line, those past the field turned into blanks.
    std::memcpy(&procurada.inicio, linha.data() + inicio, 8);
    std::memcpy(&procurada.resto, linha.data() + inicio + 8, 8);
    const std::uint64_t manter0 = Manter(largura);
    const std::uint64_t manter1 = Manter(largura > 8 ? largura - 8 : 0);
    procurada.inicio = (procurada.inicio & manter0) | (kBrancos & ~manter0);
    procurada.resto = (procurada.resto & manter1) | (kBrancos & ~manter1);
  } else {
    char bytes[16];
    std::memset(bytes, ' ', sizeof bytes);
    const std::string_view sem_brancos = codigo();
    std::memcpy(bytes, sem_brancos.data(), sem_brancos.size());
    std::memcpy(&procurada.inicio, bytes, 8);
    std::memcpy(&procurada.resto, bytes + 8, 8);
  }
  // Grows before probing so that the load stays at or under three quarters and the probe loop
  // always finds a free slot; the first call grows the empty table to 64. Example: with 64 slots
  // and 48 entries, 4 * 49 = 196 > 192, so the table doubles to 128. entradas_ also counts long
  // codes, so the test errs toward growing.
  if (4 * (entradas_.size() + 1) > 3 * posicoes_.size()) Crescer();
  // The size is always 64 or a doubling of it, so it is a power of two and the mask stands in for
  // a modulo.
  const std::size_t mascara = posicoes_.size() - 1;
  // Linear probing: on a collision the search moves to the next slot, wrapping at the end.
  for (std::size_t i = Espalhar(procurada.inicio, procurada.resto) & mascara;;
       i = (i + 1) & mascara) {
    Posicao& posicao = posicoes_[i];
    // Entry indices start at 1 so that 0 marks a free slot. A new code gets its entry and its key
    // here, with both counters at zero.
    if (posicao.indice == 0) {
      entradas_.emplace_back(std::string(codigo()), Produto{});
      procurada.indice = static_cast<std::uint32_t>(entradas_.size());
      posicao = procurada;
      indice = entradas_.size() - 1;
      return &posicao;
    }
    // Both words equal means the same code, because the key holds the whole padded code rather
    // than a digest of it.
    if (posicao.inicio == procurada.inicio && posicao.resto == procurada.resto) {
      indice = posicao.indice - 1u;
      return &posicao;
    }
  }
}

// Any use marks the product as used: through `usos` for a short code, through `usado` for a long
// one. A requiring use counts in the slot or in the entry, and the post-increment from 0 makes
// only the first one return the entry.
RelacoesEntreRegistros::Produto* RelacoesEntreRegistros::TabelaDeProdutos::Usar(
    std::string_view linha, std::size_t inicio, std::size_t largura, bool exige_75) {
  std::size_t indice = 0;
  Posicao* posicao = Buscar(linha, inicio, largura, indice);
  if (posicao != nullptr) {
    ++posicao->usos;
    // A use that does not require a 75 is only counted. From the second requiring use on, the
    // result is nullptr, so the caller records only the first line.
    if (!exige_75 || posicao->exigencias++ != 0) return nullptr;
    return &entradas_[indice].second;
  }
  Produto& produto = entradas_[indice].second;
  produto.usado = true;
  return exige_75 && produto.exigencias++ == 0 ? &produto : nullptr;
}

// Creates the product if it is new but counts no use, so a 75 on its own leaves the product unused
// and Rel75SemUso can be reported.
RelacoesEntreRegistros::Produto& RelacoesEntreRegistros::TabelaDeProdutos::Entrada(
    std::string_view linha, std::size_t inicio, std::size_t largura) {
  std::size_t indice = 0;
  Buscar(linha, inicio, largura, indice);
  return entradas_[indice].second;
}

const std::vector<std::pair<std::string, RelacoesEntreRegistros::Produto>>&
RelacoesEntreRegistros::TabelaDeProdutos::Consolidar() {
  for (Posicao& posicao : posicoes_) {
    if (posicao.indice == 0) continue;
    Produto& produto = entradas_[posicao.indice - 1u].second;
    produto.exigencias += posicao.exigencias;
    produto.usado = produto.usado || posicao.usos > 0;
    posicao.exigencias = posicao.usos = 0;
  }
  return entradas_;
}

// Rehashes every occupied slot into a table twice as large (at least 64). Entries and their
// indices stay where they are; only slot positions change, and each slot's counters move with it.
// Slot pointers taken before the call do not survive it, which is why Usar uses its pointer before
// any further lookup.
void RelacoesEntreRegistros::TabelaDeProdutos::Crescer() {
  std::vector<Posicao> maiores(std::max<std::size_t>(64, posicoes_.size() * 2));
  const std::size_t mascara = maiores.size() - 1;
  for (const Posicao& posicao : posicoes_) {
    if (posicao.indice == 0) continue;
    std::size_t i = Espalhar(posicao.inicio, posicao.resto) & mascara;
    while (maiores[i].indice != 0)
      i = (i + 1) & mascara;
    maiores[i] = posicao;
  }
  posicoes_ = std::move(maiores);
}

void RelacoesEntreRegistros::UsoDeProduto(std::int64_t linha, const PerfilLeiaute& perfil,
                                          std::size_t campo, std::string_view texto,
                                          bool exige_75) {
  const CampoVerificado& c = perfil.campos[campo];
  // Codes start at the field's first position: a code that is there is seen at once.
  if (texto[c.inicio] == ' ' && SemBrancosADireita(texto.substr(c.inicio, c.largura)).empty()) {
    if (exige_75) ProdutoEmBranco(linha, perfil, campo, texto);
    return;
  }
  // Only the first requiring use records where it happened; ConcluirProdutos reports a missing 75
  // at that line, layout and field.
  if (Produto* primeiro = produtos_.Usar(texto, c.inicio, c.largura, exige_75)) {
    primeiro->linha_exigente = linha;
    primeiro->perfil_exigente = &perfil;
    primeiro->campo_exigente = campo;
  }
}

void RelacoesEntreRegistros::ProdutoEmBranco(std::int64_t linha, const PerfilLeiaute& perfil,
                                             std::size_t campo, std::string_view texto) {
  // Nothing is built when Contar returns false for the rule. The value is left empty because the
  // code is blank.
  if (!coletor_.Contar(Regra::RelProdutoSem75)) return;
  coletor_.Guardar(Regra::RelProdutoSem75, Local(linha, *perfil.leiaute, campo, {}),
                   "código do produto em branco: todo item leva o código de um registro 75",
                   OrigemDaLinha(perfil, texto));
}

void RelacoesEntreRegistros::Registro75(std::int64_t linha, std::string_view texto) {
  static constexpr Pos kCodigo = P(kLeiaute75, "Código do produto ou serviço");
  // A 75 with a blank code is ignored. Of several 75s for the same code, only the line of the
  // first is kept, since linha75 is set only while it is still 0.
  if (SemBrancosADireita(F(texto, kCodigo)).empty()) return;
  Produto& produto = produtos_.Entrada(texto, kCodigo.inicio, kCodigo.largura);
  if (produto.linha75 == 0) produto.linha75 = linha;
}

void RelacoesEntreRegistros::Registro60M(std::int64_t linha, std::string_view texto) {
  // The key is the date followed by the serial. try_emplace keeps the first 60M of a repeated key,
  // with its line. The key also becomes the current block, so the analytic records right below it
  // match without a map lookup.
  ChaveReducao chave;
  char* p = chave.data();
  Copiar<8>(p, F(texto, r60::kData));
  Copiar<20>(p, F(texto, r60::kSerie));
  reducoes_.try_emplace(chave, Reducao{linha, false});
  reducao_atual_ = chave;
}

void RelacoesEntreRegistros::Analitico60(std::int64_t linha, const PerfilLeiaute& perfil,
                                         std::string_view texto) {
  ChaveReducao chave;
  char* p = chave.data();
  Copiar<8>(p, F(texto, r60::kData));
  Copiar<20>(p, F(texto, r60::kSerie));
  // Same key as the block above: the record is where it belongs, and there is nothing to check.
  if (reducao_atual_ == chave) return;
  const auto reducao = reducoes_.find(chave);
  // No 60M seen yet. The record is counted as pending, and the first line and layout are kept,
  // until ConcluirReducoes decides whether the 60M came later or never.
  if (reducao == reducoes_.end()) {
    Pendente60& pendente = pendentes60_[chave];
    if (pendente.linhas++ == 0) {
      pendente.perfil = &perfil;
      pendente.linha = linha;
    }
    return;
  }
  // The 60M exists but another block is current. Each reduction is reported once; the flag
  // silences its later records and the pending check in ConcluirReducoes.
  if (reducao->second.fora_do_grupo) return;
  reducao->second.fora_do_grupo = true;
  if (coletor_.Contar(Regra::Rel60ForaDoGrupo)) {
    coletor_.Guardar(Regra::Rel60ForaDoGrupo,
                     Local(linha, *perfil.leiaute, r60::kSerie.indice, F(texto, r60::kSerie)),
                     "a redução Z (60M) deste dia e equipamento está na linha " +
                         std::to_string(reducao->second.linha) +
                         "; os seus 60A, 60D e 60I vão logo abaixo dela",
                     OrigemDaLinha(perfil, texto));
  }
}

// Runs once, after the last line. Each part reports into the same collector in this order:
// invoices, then products, then reductions.
void RelacoesEntreRegistros::Concluir() {
  notas_.Concluir();
  ConcluirProdutos();
  ConcluirReducoes();
}

void RelacoesEntreRegistros::ConcluirProdutos() {
  // Reported in the order of the lines, so that the first ones are kept when there are many.
  std::vector<std::tuple<std::int64_t, Regra, const std::string*, const Produto*>> achados;
  // A product required without any 75 is RelProdutoSem75, at its first requiring line. One with a
  // 75 and no use at all is Rel75SemUso, at the 75's line. A product used only where no 75 is
  // required, and with none, gives no finding.
  for (const auto& [codigo, produto] : produtos_.Consolidar()) {
    if (produto.exigencias > 0 && produto.linha75 == 0) {
      achados.emplace_back(produto.linha_exigente, Regra::RelProdutoSem75, &codigo, &produto);
    } else if (produto.linha75 != 0 && !produto.usado) {
      achados.emplace_back(produto.linha75, Regra::Rel75SemUso, &codigo, &produto);
    }
  }
  // std::sort is not stable, so two findings on the same line may come out in either order.
  std::sort(achados.begin(), achados.end(),
            [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  static constexpr Pos kCodigo75 = P(kLeiaute75, "Código do produto ou serviço");
  // The tuples point into the product table's vector, which nothing changes between Consolidar and
  // this loop.
  for (const auto& [linha, regra, codigo, produto] : achados) {
    if (!coletor_.Contar(regra)) continue;
    if (regra == Regra::RelProdutoSem75) {
      // perfil_exigente is set for every product with exigencias above zero, because only
      // UsoDeProduto calls Usar and it records the first requiring use.
      const PerfilLeiaute& perfil = *produto->perfil_exigente;
      coletor_.Guardar(
          regra, Local(linha, *perfil.leiaute, produto->campo_exigente, *codigo),
          "não há registro 75 deste produto" +
              OMesmoEmMais(produto->exigencias, "linha que o usa", "linhas que o usam"),
          OrigemDoProduto(*codigo));
    } else {
      coletor_.Guardar(regra, Local(linha, kLeiaute75, kCodigo75.indice, *codigo),
                       "nenhum registro do arquivo usa este produto", OrigemDoProduto(*codigo));
    }
  }
}

void RelacoesEntreRegistros::ConcluirReducoes() {
  // Walks the pending keys in map order, by the bytes of the date and then of the serial, not by
  // line number.
  for (const auto& [chave, pendente] : pendentes60_) {
    // The last 20 bytes of the key are the serial and the first 8 the date, as Registro60M and
    // Analitico60 laid them out.
    const std::string_view serie = std::string_view(chave.data() + 8, 20);
    const std::string origem = "redução Z de " +
                               TextoParaMensagem(FormatarData(std::string_view(chave.data(), 8))) +
                               " do ECF " + TextoParaMensagem(SemBrancosADireita(serie));
    const LocalDoAchado local =
        Local(pendente.linha, *pendente.perfil->leiaute, r60::kSerie.indice, serie);
    const auto reducao = reducoes_.find(chave);
    // A 60M that appears after its analytic records makes them out of group, not missing. The
    // finding is skipped when Analitico60 has already reported that reduction.
    if (reducao != reducoes_.end()) {
      if (reducao->second.fora_do_grupo || !coletor_.Contar(Regra::Rel60ForaDoGrupo)) continue;
      coletor_.Guardar(Regra::Rel60ForaDoGrupo, local,
                       "a redução Z (60M) deste dia e equipamento vem depois, na linha " +
                           std::to_string(reducao->second.linha) +
                           "; os seus 60A, 60D e 60I vão logo abaixo dela",
                       origem);
      continue;
    }
    // No 60M ever came for the key: one finding covers all its analytic records, placed at the
    // first of them and carrying their count.
    if (!coletor_.Contar(Regra::Rel60Sem60M)) continue;
    coletor_.Guardar(
        Regra::Rel60Sem60M, local,
        "não há registro 60M (redução Z) deste dia e equipamento" +
            OMesmoEmMais(pendente.linhas, "registro analítico", "registros analíticos"),
        origem);
  }
}

}  // namespace sintegra
