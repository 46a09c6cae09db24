/*
 * Builds each query chain with its statement and its positional parameter list; connecting is
 * deferred to DataModuleCreate. That method connects once, binds all eighteen chains to one
 * read-only transaction and opens fifteen of them in a fixed order, leaving Registro74,
 * Registro75I and Registro54Periodo bound but closed. A name repeated in a list fills one slot per
 * marker of the statement, in order.
 */
#include "extraction/dm_sintegra.h"

#include <ostream>
#include <utility>
#include <vector>

#include "extraction/statements.h"

namespace sintegra {
namespace {

using P = ParametroConsulta;
constexpr TipoParametro kData = TipoParametro::kData;

// Every name gets the date type, in the order given.
std::vector<P> Datas(std::initializer_list<const char*> nomes) {
  std::vector<P> lista;
  for (const char* nome : nomes)
    lista.push_back({nome, kData});
  return lista;
}

// Concatenates the block `vezes` times: Registro61 gets 3 × 14 = 42 short-integer parameters.
std::vector<P> Repetir(const std::vector<P>& bloco, int vezes) {
  std::vector<P> lista;
  for (int i = 0; i < vezes; ++i)
    lista.insert(lista.end(), bloco.begin(), bloco.end());
  return lista;
}

}  // namespace

TDm_Sintegra::TDm_Sintegra(AntesDeConectar antesDeConectar, std::ostream* log, fb::Vigia* vigia)
    : antesDeConectar_(std::move(antesDeConectar)),
      log_(log),
      vigia_(vigia),
      Registro10("Registro10", {}, consultas::Registro10()),
      Registro11("Registro11", {}, consultas::Registro11()),
      Registro75("Registro75", Datas({"datai", "dataf", "datai", "dataf", "datai", "dataf"}),
                 consultas::Registro75()),
      Registro50("Registro50", Datas({"DATAI", "DATAF", "DATAI", "DATAF", "DATAI", "DATAF"}),
                 consultas::Registro50()),
      Registro51("Registro51", Datas({"dataI", "dataF", "dataI", "dataF", "dataI", "dataF"}),
                 consultas::Registro51()),
      Registro53("Registro53", Datas({"dataI", "dataF", "dataI", "dataF", "dataI", "dataF"}),
                 consultas::Registro53()),
      Registro54("Registro54",
                 {{"dataI", kData},
                  {"dataF", kData},
                  {"numero_nf", TipoParametro::kTexto},
                  {"dataI", kData},
                  {"dataF", kData},
                  {"numero_nf", TipoParametro::kTexto}},
                 consultas::Registro54()),
      // The list of the 60M chain is labelled dataF, dataI; its markers take the first and the
      // last day in that order of position all the same.
      Registro60M("Registro60M", Datas({"dataF", "dataI"}), consultas::Registro60M()),
      Registro60A("Registro60A", Datas({"dataI", "dataF"}), consultas::Registro60A()),
      Registro60I("Registro60I", Datas({"dataI", "dataF"}), consultas::Registro60I()),
      Registro60D("Registro60D", Datas({"dataI", "dataF"}), consultas::Registro60D()),
      Registro60R("Registro60R", Datas({"dataI", "dataF"}), consultas::Registro60R()),
      Registro55("Registro55", {}, consultas::Registro55()),
      Registro75I("Registro75I", Datas({"dataF"}), consultas::Registro75I()),
      Registro61("Registro61",
                 Repetir({{"dia", TipoParametro::kInteiroCurto},
                          {"mes", TipoParametro::kInteiroCurto},
                          {"ano", TipoParametro::kInteiroCurto}},
                         14),
                 consultas::Registro61()),
      Registro61R("Registro61R", Datas({"DATAI", "DATAF", "DATAI", "DATAF"}),
                  consultas::Registro61R()),
      Registro74("Registro74", Repetir(Datas({"DTFIM"}), 3), consultas::Registro74()),
      Registro54Periodo("Registro54Periodo", Datas({"dataI", "dataF", "dataI", "dataF"}),
                        consultas::Registro54Periodo()) {}

TDm_Sintegra::~TDm_Sintegra() = default;

void TDm_Sintegra::DataModuleCreate() {
  // Conectado only checks the transaction, so a second call skips connecting and goes straight to
  // binding and opening.
  if (!Conectado()) {
    try {
      // The parameters are asked for only now, and anything that call throws is caught below like
      // a failed connection.
      MyDB_.emplace(fb::Conexao::Abrir(antesDeConectar_(), vigia_));
      transacao_.emplace(MyDB_->IniciarTransacao(fb::ModoTransacao::kSomenteLeitura));
    } catch (const std::exception& erro) {
      // The transaction is dropped before the connection so it never outlives it, and Conectado
      // turns false again.
      transacao_.reset();
      MyDB_.reset();
      if (log_ != nullptr) {
        *log_ << "Falha na conexão com o banco de dados: " << erro.what() << std::endl;
      }
      // The log line, written only when a log was given, comes before the rethrow; the caller sees
      // the fixed message with what() kept as the cause.
      throw ErroConexao(erro.what());
    }
  }
  for (CadeiaConsulta* cadeia :
       {&Registro10, &Registro11, &Registro75, &Registro50, &Registro51, &Registro53, &Registro54,
        &Registro55, &Registro60M, &Registro60A, &Registro60I, &Registro60D, &Registro60R,
        &Registro61, &Registro61R, &Registro74, &Registro75I, &Registro54Periodo}) {
    // The chains opened later on demand are bound here too, so they run on the same transaction.
    cadeia->Ligar(*transacao_);
  }
  for (CadeiaConsulta* cadeia :
       {&Registro10, &Registro11, &Registro50, &Registro51, &Registro53, &Registro54, &Registro55,
        &Registro60M, &Registro60A, &Registro60I, &Registro60D, &Registro60R, &Registro61,
        &Registro61R, &Registro75}) {
    // If one chain fails to open, the exception stops the loop and the chains after it stay
    // closed.
    cadeia->Abrir();
  }
}

}  // namespace sintegra
