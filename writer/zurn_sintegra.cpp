#include "writer/zurn_sintegra.h"

#include <algorithm>

#include "common/error.h"
#include "writer/grouping.h"
#include "writer/ordering.h"
#include "writer/output_file.h"
#include "writer/text.h"

namespace sintegra {
namespace {

// Empties the writer's lists when GeraArquivo leaves, however it leaves.
class LimparAoSair {
 public:
  explicit LimparAoSair(TZurnSintegra& sintegra) : sintegra_(sintegra) {}
  ~LimparAoSair() { sintegra_.LimparRegistros(); }
  LimparAoSair(const LimparAoSair&) = delete;
  LimparAoSair& operator=(const LimparAoSair&) = delete;

 private:
  TZurnSintegra& sintegra_;
};

// Points the writer at the open file for the duration of one GeraArquivo.
class ArquivoAberto {
 public:
  ArquivoAberto(ArquivoSintegra*& destino, ArquivoSintegra& arquivo) : destino_(destino) {
    destino_ = &arquivo;
  }
  ~ArquivoAberto() { destino_ = nullptr; }
  ArquivoAberto(const ArquivoAberto&) = delete;
  ArquivoAberto& operator=(const ArquivoAberto&) = delete;

 private:
  ArquivoSintegra*& destino_;
};

std::string MensagemComprimentoInvalido(std::string_view linha, std::size_t comprimento) {
  return "Registro inválido!\rDeve conter " + std::to_string(comprimento) +
         " posições. \rRegistro: " + std::string(linha) + "\rpossui " +
         std::to_string(Comprimento(linha)) + " posições.";
}

TotalRegistro90 Total(std::string tipo, std::int64_t quantidade) {
  return TotalRegistro90{std::move(tipo), quantidade, quantidade > 0};
}

}  // namespace

void TZurnSintegra::LimparRegistros() {
  Registros50.Clear();
  Registros51.Clear();
  Registros53.Clear();
  Registros54.Clear();
  Registros55.Clear();
  Registros56.Clear();
  Registros60M.Clear();
  Registros60A.Clear();
  Registros60D.Clear();
  Registros60I.Clear();
  Registros60R.Clear();
  Registros61.Clear();
  Registros61R.Clear();
  Registros70.Clear();
  Registros71.Clear();
  Registros74.Clear();
  Registros75.Clear();
  Registros76.Clear();
  Registros77.Clear();
  Registros85.Clear();
  Registros86.Clear();
  Registros88Ean.Clear();
  Registros88C.Clear();
  Registros88D.Clear();
  Registros88E.Clear();
  Registros88T.Clear();
  Registros88SP02.Clear();
  Registros88SP03.Clear();
  Registros88STES.Clear();
  Registros88STITNF.Clear();
}

std::vector<TotalRegistro90> TZurnSintegra::TotaisRegistro90() const {
  // The analytic records of the fiscal printers: in the grouped block they are counted where
  // they hang, under their reduction; records not yet placed are still in the flat lists.
  std::int64_t analiticos = Registros60A.Count() + Registros60D.Count() + Registros60I.Count();
  if (VersaoValidador == TVersaoValidador::vv524) {
    for (const TRegistro60M& m : Registros60M) {
      analiticos += m.Regs60A.Count() + m.Regs60D.Count() + m.Regs60I.Count();
    }
  }

  std::int64_t n88 = 0;
  if (Informa88EAN) n88 += Registros88Ean.Count();
  if (Informa88EC()) ++n88;
  if (Informa88SF()) ++n88;
  if (Informa88SME) ++n88;
  if (Informa88SMS) ++n88;
  n88 += Registros88STES.Count() + Registros88STITNF.Count();
  if (Informa88C) {
    n88 +=
        Registros88C.Count() + Registros88D.Count() + Registros88E.Count() + Registros88T.Count();
  }
  if (InformaSapiMG) n88 += Registros88SP02.Count() + Registros88SP03.Count();

  return {
      Total("50", Registros50.Count()),
      Total("51", Registros51.Count()),
      Total("53", Registros53.Count()),
      Total("54", Registros54.Count()),
      Total("55", Registros55.Count()),
      Total("56", Registros56.Count()),
      // 60R lines count in the file's total even without a reduction to report them under.
      {"60", Registros60M.Count() + analiticos + Registros60R.Count(), Registros60M.Count() > 0},
      // Likewise 61R lines without a 61.
      {"61", Registros61.Count() + Registros61R.Count(), Registros61.Count() > 0},
      Total("70", Registros70.Count()),
      Total("71", Registros71.Count()),
      Total("74", Registros74.Count()),
      Total("75", Registros75.Count()),
      Total("76", Registros76.Count()),
      Total("77", Registros77.Count()),
      Total("85", Registros85.Count()),
      Total("86", Registros86.Count()),
      Total("88", n88),
  };
}

void TZurnSintegra::GeraArquivo() {
  if (Aparar(FileName).empty()) throw ErroSintegra("Informe um nome de arquivo!");

  ArquivoSintegra arquivo(FileName);  // a file that cannot be created leaves the lists as they are
  LimparAoSair limpar(*this);
  ArquivoAberto aberto(arquivo_, arquivo);
  resumo_.clear();

  // The record types in the order of the format; the lists written sorted are sorted in
  // place right before they are written.
  GravarRegistro10();
  GravarRegistro11();
  GravarLista(kLeiaute50, Registros50, LinhaRegistro50);
  OrdenarRegistros51(Registros51);
  GravarLista(kLeiaute51, Registros51, LinhaRegistro51);
  GravarLista(kLeiaute53, Registros53, LinhaRegistro53);
  GravarRegistro54();
  GravarLista(kLeiaute55, Registros55, LinhaRegistro55);
  GravarRegistros60();
  GravarLista(kLeiaute60R, Registros60R, LinhaRegistro60R);
  GravarLista(kLeiaute61, Registros61, LinhaRegistro61);
  GravarLista(kLeiaute61R, Registros61R, LinhaRegistro61R);
  OrdenarRegistros70(Registros70);
  GravarLista(kLeiaute70, Registros70, LinhaRegistro70);
  OrdenarRegistros71(Registros71);
  GravarLista(kLeiaute71, Registros71, LinhaRegistro71);
  GravarLista(kLeiaute74, Registros74, LinhaRegistro74);  // in the order the products were added
  OrdenarRegistros75(Registros75);
  GravarLista(kLeiaute75, Registros75, LinhaRegistro75);
  GravarLista(kLeiaute76, Registros76, LinhaRegistro76);
  GravarLista(kLeiaute77, Registros77, LinhaRegistro77);
  GravarLista(kLeiaute85, Registros85, LinhaRegistro85);
  OrdenarRegistros86(Registros86);
  GravarLista(kLeiaute86, Registros86, LinhaRegistro86);
  GravarRegistros88();
  GravarRegistro90();
  if (VerificarParada) VerificarParada();
  arquivo.Concluir();
}

bool TZurnSintegra::Informa88EC() const {
  return !Aparar(Registro88EC.NomeContabilista).empty();
}

bool TZurnSintegra::Informa88SF() const {
  return !Aparar(Registro88SF.NomeEmpresa).empty();
}

void TZurnSintegra::ValidarLinha(const LeiauteRegistro& leiaute, std::string_view linha) {
  if (VerificarParada) VerificarParada();
  if (leiaute.comprimento == kTamanhoLinha) {
    arquivo_->ValidarLinha(linha);
  } else {
    // The lines of the state schemes are held to the length of their own layout, with the
    // message of the line check.
    if (Comprimento(linha) != leiaute.comprimento) {
      throw ErroSintegra(MensagemComprimentoInvalido(linha, leiaute.comprimento));
    }
    arquivo_->ValidarLinha(linha, true);
  }
  const std::string_view tipo = leiaute.tipo;
  // Items and their complements, reductions and their analytic records alternate: the count
  // of a type already met goes on where it was, keeping the types in the order of the file.
  if (resumo_.empty() || resumo_[tipo_atual_].first != tipo) {
    auto existente = std::find_if(resumo_.begin(), resumo_.end(),
                                  [tipo](const auto& par) { return par.first == tipo; });
    if (existente == resumo_.end()) existente = resumo_.emplace(resumo_.end(), tipo, 0);
    tipo_atual_ = static_cast<std::size_t>(existente - resumo_.begin());
  }
  ++resumo_[tipo_atual_].second;
}

template <class Lista, class Layout>
void TZurnSintegra::GravarLista(const LeiauteRegistro& leiaute, const Lista& lista, Layout layout) {
  for (const auto& registro : lista)
    ValidarLinha(leiaute, layout(registro));
}

void TZurnSintegra::GravarRegistro10() {
  ValidarLinha(kLeiaute10, LinhaRegistro10(Registro10));
}

void TZurnSintegra::GravarRegistro11() {
  ValidarLinha(kLeiaute11, LinhaRegistro11(Registro11));
}

void TZurnSintegra::GravarRegistro54() {
  // Each item is followed by its vehicle complements, found through an index of the sorted
  // complements rather than a walk of the whole list per item.
  OrdenarRegistros54(Registros54);
  if (!Registros56.Vazia()) OrdenarRegistros56(Registros56);
  const Complementos56 complementos(Registros56);
  for (const TRegistro54& item : Registros54) {
    ValidarLinha(kLeiaute54, LinhaRegistro54(item));
    for (const TRegistro56* complemento : complementos.Do(item)) {
      ValidarLinha(kLeiaute56, LinhaRegistro56(*complemento));
    }
  }
}

void TZurnSintegra::GravarRegistros60() {
  if (VersaoValidador == TVersaoValidador::vv523) {
    // Flat: every reduction, then every analytic record of each kind.
    OrdenarRegistros60M(Registros60M);
    GravarLista(kLeiaute60M, Registros60M, LinhaRegistro60M);
    GravarLista(kLeiaute60A, Registros60A, LinhaRegistro60A);
    GravarLista(kLeiaute60D, Registros60D, LinhaRegistro60D);
    GravarLista(kLeiaute60I, Registros60I, LinhaRegistro60I);
    return;
  }
  // Grouped: each reduction followed by its own analytic records. A record without its
  // reduction stops the file before any 60 line is written.
  AgruparRegistros60(Registros60M, Registros60A, Registros60D, Registros60I);
  OrdenarRegistros60M(Registros60M);
  for (const TRegistro60M& reducao : Registros60M) {
    ValidarLinha(kLeiaute60M, LinhaRegistro60M(reducao));
    GravarLista(kLeiaute60A, reducao.Regs60A, LinhaRegistro60A);
    GravarLista(kLeiaute60D, reducao.Regs60D, LinhaRegistro60D);
    GravarLista(kLeiaute60I, reducao.Regs60I, LinhaRegistro60I);
  }
}

void TZurnSintegra::GravarRegistros88() {
  if (Informa88EAN) GravarLista(kLeiaute88Ean, Registros88Ean, LinhaRegistro88Ean);
  if (Informa88EC()) ValidarLinha(kLeiaute88EC, LinhaRegistro88EC(Registro88EC));
  if (Informa88SF()) ValidarLinha(kLeiaute88SF, LinhaRegistro88SF(Registro88SF));
  if (Informa88SME) ValidarLinha(kLeiaute88SME, LinhaRegistro88SME(Registro10));
  if (Informa88SMS) ValidarLinha(kLeiaute88SMS, LinhaRegistro88SMS(Registro10));
  if (Informa88C) {
    GravarLista(kLeiaute88C, Registros88C, LinhaRegistro88C);
    GravarLista(kLeiaute88D, Registros88D, LinhaRegistro88D);
    GravarLista(kLeiaute88E, Registros88E, LinhaRegistro88E);
    GravarLista(kLeiaute88T, Registros88T, LinhaRegistro88T);
  }
  // The records of the state schemes have lengths of their own (see ValidarLinha).
  if (InformaSapiMG) {
    GravarLista(kLeiaute88SP02, Registros88SP02, LinhaRegistro88SP02);
    GravarLista(kLeiaute88SP03, Registros88SP03, LinhaRegistro88SP03);
  }
  GravarLista(kLeiaute88STES, Registros88STES, LinhaRegistro88STES);
  GravarLista(kLeiaute88STITNF, Registros88STITNF, LinhaRegistro88STITNF);
}

void TZurnSintegra::GravarRegistro90() {
  for (const std::string& linha : LinhasRegistro90(Registro10, TotaisRegistro90())) {
    ValidarLinha(kLeiaute90, linha);
  }
}

}  // namespace sintegra
