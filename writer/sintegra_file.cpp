#include "writer/sintegra_file.h"

#include <algorithm>
#include <string_view>

#include "common/error.h"
#include "writer/closing_totals.h"
#include "writer/grouping.h"
#include "writer/layouts.h"
#include "writer/ordering.h"
#include "writer/output_file.h"
#include "writer/record_fields.h"
#include "writer/text.h"

namespace sintegra {
namespace {

std::string MensagemComprimentoInvalido(std::string_view linha, std::size_t comprimento) {
  return "Registro inválido!\nDeve conter " + std::to_string(comprimento) +
         " posições. \nRegistro: " + std::string(linha) + "\npossui " +
         std::to_string(Comprimento(linha)) + " posições.";
}

// One writing of a file: the lines go to the output file in the order of the format, counted
// per record type for the summary.
class Gravacao {
 public:
  Gravacao(ArquivoSintegra& registros, ArquivoDeSaida& saida, VersaoValidador versao,
           const VerificacaoDeParada& verificar_parada)
      : a_(registros), saida_(saida), versao_(versao), verificar_parada_(verificar_parada) {}

  void GravarTudo();
  ResumoDoArquivo Resumo() { return ResumoDoArquivo{std::move(resumo_)}; }

 private:
  // Checks one line against the length of its record's layout and writes it.
  void GravarLinha(const LeiauteRegistro& leiaute, std::string_view linha);
  template <class Lista, class Layout>
  void GravarLista(const LeiauteRegistro& leiaute, const Lista& lista, Layout layout);

  void GravarRegistro54();
  void GravarRegistros60();
  void GravarRegistros88();
  void GravarRegistro90();

  ArquivoSintegra& a_;
  ArquivoDeSaida& saida_;
  VersaoValidador versao_;
  const VerificacaoDeParada& verificar_parada_;
  std::vector<std::pair<std::string, std::int64_t>> resumo_;
  std::size_t tipo_atual_ = 0;
};

}  // namespace

void Gravacao::GravarTudo() {
  // The record types in the order of the format; the lists written sorted are sorted in
  // place right before they are written.
  GravarLinha(kLeiaute10, LinhaRegistro10(a_.Registro10));
  GravarLinha(kLeiaute11, LinhaRegistro11(a_.Registro11));
  GravarLista(kLeiaute50, a_.Registros50, LinhaRegistro50);
  OrdenarRegistros51(a_.Registros51);
  GravarLista(kLeiaute51, a_.Registros51, LinhaRegistro51);
  GravarLista(kLeiaute53, a_.Registros53, LinhaRegistro53);
  GravarRegistro54();
  GravarLista(kLeiaute55, a_.Registros55, LinhaRegistro55);
  GravarRegistros60();
  GravarLista(kLeiaute60R, a_.Registros60R, LinhaRegistro60R);
  GravarLista(kLeiaute61, a_.Registros61, LinhaRegistro61);
  GravarLista(kLeiaute61R, a_.Registros61R, LinhaRegistro61R);
  OrdenarRegistros70(a_.Registros70);
  GravarLista(kLeiaute70, a_.Registros70, LinhaRegistro70);
  OrdenarRegistros71(a_.Registros71);
  GravarLista(kLeiaute71, a_.Registros71, LinhaRegistro71);
  GravarLista(kLeiaute74, a_.Registros74, LinhaRegistro74);  // in the order the products were added
  OrdenarRegistros75(a_.Registros75);
  GravarLista(kLeiaute75, a_.Registros75, LinhaRegistro75);
  GravarLista(kLeiaute76, a_.Registros76, LinhaRegistro76);
  GravarLista(kLeiaute77, a_.Registros77, LinhaRegistro77);
  GravarLista(kLeiaute85, a_.Registros85, LinhaRegistro85);
  OrdenarRegistros86(a_.Registros86);
  GravarLista(kLeiaute86, a_.Registros86, LinhaRegistro86);
  GravarRegistros88();
  GravarRegistro90();
}

void Gravacao::GravarLinha(const LeiauteRegistro& leiaute, std::string_view linha) {
  if (verificar_parada_) verificar_parada_();
  if (leiaute.comprimento == kTamanhoLinha) {
    saida_.GravarLinha(linha);
  } else {
    // The lines of the state schemes are held to the length of their own layout, with the
    // message of the line check.
    if (Comprimento(linha) != leiaute.comprimento) {
      throw ErroSintegra(MensagemComprimentoInvalido(linha, leiaute.comprimento));
    }
    saida_.GravarLinha(linha, true);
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
void Gravacao::GravarLista(const LeiauteRegistro& leiaute, const Lista& lista, Layout layout) {
  for (const auto& registro : lista)
    GravarLinha(leiaute, layout(registro));
}

void Gravacao::GravarRegistro54() {
  // Each item is followed by its vehicle complements, found through an index of the sorted
  // complements rather than a walk of the whole list per item.
  OrdenarRegistros54(a_.Registros54);
  if (!a_.Registros56.Vazia()) OrdenarRegistros56(a_.Registros56);
  const Complementos56 complementos(a_.Registros56);
  for (const Registro54& item : a_.Registros54) {
    GravarLinha(kLeiaute54, LinhaRegistro54(item));
    for (const Registro56* complemento : complementos.Do(item)) {
      GravarLinha(kLeiaute56, LinhaRegistro56(*complemento));
    }
  }
}

void Gravacao::GravarRegistros60() {
  if (versao_ == VersaoValidador::Versao523) {
    // Flat: every reduction, then every analytic record of each kind.
    OrdenarRegistros60M(a_.Registros60M);
    GravarLista(kLeiaute60M, a_.Registros60M, LinhaRegistro60M);
    GravarLista(kLeiaute60A, a_.Registros60A, LinhaRegistro60A);
    GravarLista(kLeiaute60D, a_.Registros60D, LinhaRegistro60D);
    GravarLista(kLeiaute60I, a_.Registros60I, LinhaRegistro60I);
    return;
  }
  // Grouped: each reduction followed by its own analytic records. A record without its
  // reduction stops the file before any 60 line is written.
  AgruparRegistros60(a_.Registros60M, a_.Registros60A, a_.Registros60D, a_.Registros60I);
  OrdenarRegistros60M(a_.Registros60M);
  for (const Registro60M& reducao : a_.Registros60M) {
    GravarLinha(kLeiaute60M, LinhaRegistro60M(reducao));
    GravarLista(kLeiaute60A, reducao.Regs60A, LinhaRegistro60A);
    GravarLista(kLeiaute60D, reducao.Regs60D, LinhaRegistro60D);
    GravarLista(kLeiaute60I, reducao.Regs60I, LinhaRegistro60I);
  }
}

void Gravacao::GravarRegistros88() {
  if (a_.Informa88EAN) GravarLista(kLeiaute88Ean, a_.Registros88Ean, LinhaRegistro88Ean);
  if (Informa88EC(a_)) GravarLinha(kLeiaute88EC, LinhaRegistro88EC(a_.Registro88EC));
  if (Informa88SF(a_)) GravarLinha(kLeiaute88SF, LinhaRegistro88SF(a_.Registro88SF));
  if (a_.Informa88SME) GravarLinha(kLeiaute88SME, LinhaRegistro88SME(a_.Registro10));
  if (a_.Informa88SMS) GravarLinha(kLeiaute88SMS, LinhaRegistro88SMS(a_.Registro10));
  if (a_.Informa88C) {
    GravarLista(kLeiaute88C, a_.Registros88C, LinhaRegistro88C);
    GravarLista(kLeiaute88D, a_.Registros88D, LinhaRegistro88D);
    GravarLista(kLeiaute88E, a_.Registros88E, LinhaRegistro88E);
    GravarLista(kLeiaute88T, a_.Registros88T, LinhaRegistro88T);
  }
  // The records of the state schemes have lengths of their own (see ValidarLinha).
  if (a_.InformaSapiMG) {
    GravarLista(kLeiaute88SP02, a_.Registros88SP02, LinhaRegistro88SP02);
    GravarLista(kLeiaute88SP03, a_.Registros88SP03, LinhaRegistro88SP03);
  }
  GravarLista(kLeiaute88STES, a_.Registros88STES, LinhaRegistro88STES);
  GravarLista(kLeiaute88STITNF, a_.Registros88STITNF, LinhaRegistro88STITNF);
}

void Gravacao::GravarRegistro90() {
  for (const std::string& linha : LinhasRegistro90(a_.Registro10, TotaisRegistro90(a_, versao_))) {
    GravarLinha(kLeiaute90, linha);
  }
}

ResumoDoArquivo GravarArquivo(ArquivoSintegra arquivo, const std::filesystem::path& caminho,
                              VersaoValidador versao, const VerificacaoDeParada& verificar_parada) {
  const std::u8string nome = caminho.u8string();
  const std::string utf8(nome.begin(), nome.end());
  if (Aparar(utf8).empty()) throw ErroSintegra("Informe um nome de arquivo!");
  ArquivoDeSaida saida(utf8);
  Gravacao gravacao(arquivo, saida, versao, verificar_parada);
  gravacao.GravarTudo();
  if (verificar_parada) verificar_parada();
  saida.Concluir();
  return gravacao.Resumo();
}

}  // namespace sintegra
