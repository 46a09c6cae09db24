#include "writer/zurn_sintegra.h"

#include "writer/error.h"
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

  // The record types in the order of the format; the lists written sorted are sorted in
  // place right before they are written.
  GravarRegistro10();
  GravarRegistro11();
  GravarLista(Registros50, LinhaRegistro50);
  OrdenarRegistros51(Registros51);
  GravarLista(Registros51, LinhaRegistro51);
  GravarLista(Registros53, LinhaRegistro53);
  GravarRegistro54();
  GravarLista(Registros55, LinhaRegistro55);
  GravarRegistros60();
  GravarLista(Registros60R, LinhaRegistro60R);
  GravarLista(Registros61, LinhaRegistro61);
  GravarLista(Registros61R, LinhaRegistro61R);
  OrdenarRegistros70(Registros70);
  GravarLista(Registros70, LinhaRegistro70);
  OrdenarRegistros71(Registros71);
  GravarLista(Registros71, LinhaRegistro71);
  GravarLista(Registros74, LinhaRegistro74);  // in the order the products were added
  OrdenarRegistros75(Registros75);
  GravarLista(Registros75, LinhaRegistro75);
  GravarLista(Registros76, LinhaRegistro76);
  GravarLista(Registros77, LinhaRegistro77);
  GravarLista(Registros85, LinhaRegistro85);
  OrdenarRegistros86(Registros86);
  GravarLista(Registros86, LinhaRegistro86);
  GravarRegistros88();
  GravarRegistro90();
  arquivo.Concluir();
}

bool TZurnSintegra::Informa88EC() const {
  return !Aparar(Registro88EC.NomeContabilista).empty();
}

bool TZurnSintegra::Informa88SF() const {
  return !Aparar(Registro88SF.NomeEmpresa).empty();
}

void TZurnSintegra::ValidarLinha(std::string_view linha, bool sem_verificacao) {
  arquivo_->ValidarLinha(linha, sem_verificacao);
}

template <class Lista, class Layout>
void TZurnSintegra::GravarLista(const Lista& lista, Layout layout, bool sem_verificacao) {
  for (const auto& registro : lista)
    ValidarLinha(layout(registro), sem_verificacao);
}

void TZurnSintegra::GravarRegistro10() {
  ValidarLinha(LinhaRegistro10(Registro10));
}

void TZurnSintegra::GravarRegistro11() {
  ValidarLinha(LinhaRegistro11(Registro11));
}

void TZurnSintegra::GravarRegistro54() {
  // Each item is followed by its vehicle complements, found through an index of the sorted
  // complements rather than a walk of the whole list per item.
  OrdenarRegistros54(Registros54);
  if (!Registros56.Vazia()) OrdenarRegistros56(Registros56);
  const Complementos56 complementos(Registros56);
  for (const TRegistro54& item : Registros54) {
    ValidarLinha(LinhaRegistro54(item));
    for (const TRegistro56* complemento : complementos.Do(item)) {
      ValidarLinha(LinhaRegistro56(*complemento));
    }
  }
}

void TZurnSintegra::GravarRegistros60() {
  if (VersaoValidador == TVersaoValidador::vv523) {
    // Flat: every reduction, then every analytic record of each kind.
    OrdenarRegistros60M(Registros60M);
    GravarLista(Registros60M, LinhaRegistro60M);
    GravarLista(Registros60A, LinhaRegistro60A);
    GravarLista(Registros60D, LinhaRegistro60D);
    GravarLista(Registros60I, LinhaRegistro60I);
    return;
  }
  // Grouped: each reduction followed by its own analytic records. A record without its
  // reduction stops the file before any 60 line is written.
  AgruparRegistros60(Registros60M, Registros60A, Registros60D, Registros60I);
  OrdenarRegistros60M(Registros60M);
  for (const TRegistro60M& reducao : Registros60M) {
    ValidarLinha(LinhaRegistro60M(reducao));
    GravarLista(reducao.Regs60A, LinhaRegistro60A);
    GravarLista(reducao.Regs60D, LinhaRegistro60D);
    GravarLista(reducao.Regs60I, LinhaRegistro60I);
  }
}

void TZurnSintegra::GravarRegistros88() {
  if (Informa88EAN) GravarLista(Registros88Ean, LinhaRegistro88Ean);
  if (Informa88EC()) ValidarLinha(LinhaRegistro88EC(Registro88EC));
  if (Informa88SF()) ValidarLinha(LinhaRegistro88SF(Registro88SF));
  if (Informa88SME) ValidarLinha(LinhaRegistro88SME(Registro10));
  if (Informa88SMS) ValidarLinha(LinhaRegistro88SMS(Registro10));
  if (Informa88C) {
    GravarLista(Registros88C, LinhaRegistro88C);
    GravarLista(Registros88D, LinhaRegistro88D);
    GravarLista(Registros88E, LinhaRegistro88E);
    GravarLista(Registros88T, LinhaRegistro88T);
  }
  // The records of the state schemes have lengths of their own.
  constexpr bool kSemVerificacao = true;
  if (InformaSapiMG) {
    GravarLista(Registros88SP02, LinhaRegistro88SP02, kSemVerificacao);
    GravarLista(Registros88SP03, LinhaRegistro88SP03, kSemVerificacao);
  }
  GravarLista(Registros88STES, LinhaRegistro88STES, kSemVerificacao);
  GravarLista(Registros88STITNF, LinhaRegistro88STITNF, kSemVerificacao);
}

void TZurnSintegra::GravarRegistro90() {
  for (const std::string& linha : LinhasRegistro90(Registro10, TotaisRegistro90())) {
    ValidarLinha(linha);
  }
}

}  // namespace sintegra
