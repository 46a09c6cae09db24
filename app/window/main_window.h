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
class QPushButton;

namespace app {

class Aguarde;
class CampoData;
class Mensageiro;
class Sessao;

class TF_Sintegra : public QWidget {
  Q_OBJECT

 public:
  // `pasta_saida` is where the files go: "Arquivos Sintegra" beside the executable. It is
  // created with the window if it is missing.
  TF_Sintegra(Sessao& sessao, Mensageiro& mensageiro, std::filesystem::path pasta_saida,
              QWidget* pai = nullptr);
  ~TF_Sintegra() override;

  // The fields of the run as the controls stand now.
  CamposDaGeracao Campos() const;
  bool Executando() const { return aguarde_ != nullptr; }
  // The busy overlay while a run works, null otherwise.
  Aguarde* Sobreposicao() const { return aguarde_.get(); }

  // Closes the window now, or as soon as the run under way has ended: the desktop is going
  // away (the session ends, the system shuts down) and the program with it.
  void EncerrarQuandoPuder();

  // The controls, by the names the program has always given them.
  QComboBox* ComboBox1;  // agreement layout
  QComboBox* ComboBox2;  // nature of the operations
  QComboBox* ComboBox3;  // purpose of the file
  QLineEdit* DBEdit1;    // responsible person
  QLineEdit* DBEdit2;    // company name, read-only
  CampoData* MaskEdit1;  // start date
  CampoData* MaskEdit2;  // final date
  QComboBox* ComboBox7;  // inventory valuation
  CampoData* MaskEdit3;  // inventory date
  QComboBox* ComboBox6;  // ownership of the goods
  QListWidget* CheckListBox1;
  QPushButton* Button1;

 signals:
  // A run ended, its box was closed and the overlay is gone.
  void GeracaoConcluida();

 protected:
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void MontarCabecalho();
  void MontarDadosComplementares();
  void MontarGrupos();
  void MontarRodape();
  void FormShow();
  void CheckListBox1Click();
  void ComboBox6Select();
  void Button1Click();
  void MostrarAguarde();

  // How a run ended, carried from the worker back to the window.
  struct Desfecho {
    bool sucesso = false;
    QString erro;
  };
  void TerminarGeracao(const Desfecho& desfecho);

  Sessao& sessao_;
  Mensageiro& mensageiro_;
  std::filesystem::path pasta_saida_;
  std::unique_ptr<Aguarde> aguarde_;
  QFutureWatcher<Desfecho>* observador_;
  QFuture<Desfecho> geracao_;
  QPointer<QWidget> foco_antes_;
  bool encerrar_ao_terminar_ = false;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_MAIN_WINDOW_H_
