// The program's one window: the header options, the period, the inventory options, the
// record groups, and the "Gerar" button that starts a run.
#ifndef KORVAN_APP_WINDOW_MAIN_WINDOW_H_
#define KORVAN_APP_WINDOW_MAIN_WINDOW_H_

#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/run_checks.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace app {

class CampoData;
class ListaDeProblemas;
class Mensageiro;
struct CaixaDeMensagem;
struct ResultadoGeracao;
class Sessao;
class SobreposicaoDeEspera;

// The controls carry object names that say what they hold ("convenio", "data_inicial",
// "grupos_de_registros", "gerar"...): that is how tests and accessibility tools find them.
class JanelaPrincipal : public QWidget {
  Q_OBJECT

 public:
  // `pasta_saida` is where the files go: "Arquivos Sintegra" beside the executable. It is
  // created with the window if it is missing.
  JanelaPrincipal(Sessao& sessao, Mensageiro& mensageiro, std::filesystem::path pasta_saida,
                  QWidget* pai = nullptr);
  ~JanelaPrincipal() override;

  // The fields of the run as the controls stand now.
  CamposDaGeracao Campos() const;
  bool Executando() const { return sobreposicao_ != nullptr; }
  // The busy overlay while a run works, null otherwise.
  SobreposicaoDeEspera* Sobreposicao() const { return sobreposicao_.get(); }
  // The list of the last run's findings while it is open, null otherwise.
  ListaDeProblemas* Problemas() const;

  // Closes the window now, or as soon as the run under way has ended: the desktop is going
  // away (the session ends, the system shuts down) and the program with it.
  void EncerrarQuandoPuder();

 signals:
  // A run ended, its box was closed and the overlay is gone.
  void GeracaoConcluida();

 protected:
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  QWidget* MontarCabecalho();
  QWidget* MontarDadosComplementares();
  QWidget* MontarPeriodo();
  QWidget* MontarInventario();
  QWidget* MontarGruposDeRegistros();
  void DefinirOrdemDoTeclado();
  // From the first day of this month to today, each time the program shows the window.
  void PreencherPeriodoDoMes();
  // The inventory cannot be ticked without its date: the user is told and the tick taken back.
  void DesmarcarInventarioSemData();
  // The ownership combo is narrow: its tooltip tells the whole of the chosen item.
  void MostrarPosseNaDica();
  // The "Gerar" button: the checks, then the run on another thread under the overlay.
  void Gerar();
  // The control the user corrects when a check refuses `campo`.
  QWidget* ControleDoCampo(Campo campo) const;
  // The record group an item of the check list stands for.
  static Grupo GrupoDoItem(const QListWidgetItem* item);

  // How a run ended, carried from the worker back to the window.
  struct Desfecho {
    std::shared_ptr<const ResultadoGeracao> resultado;  // null when the run failed
    QString erro;
  };
  void TerminarGeracao(const Desfecho& desfecho);
  // The success box: the file, its lines per record and the check's summary.
  CaixaDeMensagem CaixaDeConclusao(const ResultadoGeracao& resultado) const;

  Sessao& sessao_;
  Mensageiro& mensageiro_;
  std::filesystem::path pasta_saida_;

  QComboBox* convenio_;
  QComboBox* natureza_;
  QComboBox* finalidade_;
  QLineEdit* responsavel_;
  QLineEdit* empresa_;  // the company's name, shown and not edited
  CampoData* data_inicial_;
  CampoData* data_final_;
  QComboBox* valor_do_inventario_;
  CampoData* data_do_inventario_;
  QComboBox* posse_;
  QListWidget* grupos_de_registros_;
  QPushButton* gerar_;

  std::unique_ptr<SobreposicaoDeEspera> sobreposicao_;
  QFutureWatcher<Desfecho>* observador_;
  QFuture<Desfecho> geracao_;
  QPointer<QWidget> foco_antes_;
  QPointer<ListaDeProblemas> problemas_;
  bool encerrar_ao_terminar_ = false;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_MAIN_WINDOW_H_
