#include "writer/zurn_sintegra.h"

#include "writer/error.h"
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
  if (!Aparar(Registro88EC.NomeContabilista).empty()) ++n88;
  if (!Aparar(Registro88SF.NomeEmpresa).empty()) ++n88;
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

  GravarRegistro10();
  GravarRegistro11();
  GravarRegistro90();
  arquivo.Concluir();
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

void TZurnSintegra::GravarRegistro90() {
  for (const std::string& linha : LinhasRegistro90(Registro10, TotaisRegistro90())) {
    ValidarLinha(linha);
  }
}

}  // namespace sintegra
