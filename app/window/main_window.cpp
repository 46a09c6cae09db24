#include "app/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "app/run_checks.h"
#include "app/session.h"
#include "app/window/banner.h"
#include "app/window/busy_overlay.h"
#include "app/window/date_edit.h"
#include "app/window/message_box.h"

namespace app {
namespace {

constexpr int kLarguraJanela = 698;
constexpr int kAlturaJanela = 610;
constexpr int kItemInventario = static_cast<int>(Grupo::R74);

// How a run ended, carried from the worker back to the window.
struct Desfecho {
  bool sucesso = false;
  QString erro;
};

QLabel* Rotulo(const QString& texto, QWidget* pai, int x, int y) {
  auto* rotulo = new QLabel(texto, pai);
  rotulo->move(x, y);
  rotulo->adjustSize();
  return rotulo;
}

QComboBox* Lista(const QStringList& itens, int selecionado, QWidget* pai, int x, int y,
                 int largura) {
  auto* combo = new QComboBox(pai);
  combo->addItems(itens);
  combo->setCurrentIndex(selecionado);
  combo->setGeometry(x, y, largura, 22);
  return combo;
}

QFont Fonte(int pixels) {
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPixelSize(pixels);
  return fonte;
}

}  // namespace

TF_Sintegra::TF_Sintegra(Sessao& sessao, Mensageiro& mensageiro, std::filesystem::path pasta_saida,
                         QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::WindowStaysOnTopHint),
      sessao_(sessao),
      mensageiro_(mensageiro),
      pasta_saida_(std::move(pasta_saida)) {
  setObjectName(QStringLiteral("F_Sintegra"));
  setWindowTitle(QStringLiteral("Korvan Sintegra"));
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPointSize(8);
  setFont(fonte);
  setFixedSize(kLarguraJanela, kAlturaJanela);

  // The inactive-caption gradient of the desktop behind the controls.
  QLinearGradient fundo(0, 0, 1, 1);
  fundo.setCoordinateMode(QGradient::ObjectMode);
  fundo.setColorAt(0, palette().color(QPalette::Inactive, QPalette::Window));
  fundo.setColorAt(1, QColor(0xd7, 0xe4, 0xf2));
  QPalette paleta = palette();
  paleta.setBrush(QPalette::Window, fundo);
  setPalette(paleta);
  setAutoFillBackground(true);

  MontarControles();

  // The output folder exists from the start; a failure shows later, when the file is written.
  std::error_code ec;
  std::filesystem::create_directories(pasta_saida_, ec);

  // Escape closes the program from any control.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WindowShortcut);
  connect(esc, &QShortcut::activated, this, &QWidget::close);

  // The window stays in front: when the program loses the focus to another, it comes back.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationInactive && isVisible()) {
      raise();
      activateWindow();
    }
  });

  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    move(tela->availableGeometry().center() - rect().center());
  }
}

TF_Sintegra::~TF_Sintegra() = default;

void TF_Sintegra::MontarControles() {
  auto* painel = new QLabel(this);
  painel->setObjectName(QStringLiteral("Image1"));
  painel->setGeometry(8, 8, 680, 86);
  painel->setPixmap(DesenharBanner(QSize(680, 86)));

  auto* cabecalho = new QGroupBox(QStringLiteral(" Cabeçalho do Arquivo "), this);
  cabecalho->setGeometry(8, 100, 682, 136);
  Rotulo(QStringLiteral("Convênio:"), cabecalho, 12, 22);
  ComboBox1 = Lista({QStringLiteral("1 - Convênio 57/95 Versão 31/99 Alt. 30/02"),
                     QStringLiteral("2 - Convênio 57/95 Versão 69/02 Alt. 142/02  "),
                     QStringLiteral("3 - Convênio 57/95 Alt. 76/03")},
                    2, cabecalho, 12, 38, 324);
  Rotulo(QStringLiteral("Finalidade:"), cabecalho, 351, 22);
  ComboBox3 =
      Lista({QStringLiteral("1 - Normal"), QStringLiteral("2 - Retificação Total de Arquivo"),
             QStringLiteral("5 - Desfazimento de Arquivo")},
            0, cabecalho, 351, 38, 317);
  Rotulo(QStringLiteral("Natureza das Operações:"), cabecalho, 12, 74);
  ComboBox2 = Lista(
      {QStringLiteral("1 - Interestaduais - Somente operações sujeitas ao regime de Substituição "
                      "Tributária"),
       QStringLiteral("2 - Interestaduais - Operações com ou sem Substituição Tributária"),
       QStringLiteral("3 - Totalidade das operações do informante")},
      2, cabecalho, 12, 90, 656);

  auto* complementares = new QGroupBox(QStringLiteral(" Dados Complementares "), this);
  complementares->setGeometry(8, 242, 682, 159);
  QFont negrito = font();
  negrito.setBold(true);
  Rotulo(QStringLiteral("Responsável:"), complementares, 12, 18);
  DBEdit1 = new QLineEdit(complementares);
  DBEdit1->setGeometry(12, 33, 237, 21);
  DBEdit1->setFont(negrito);
  DBEdit1->setMaxLength(40);
  Rotulo(QStringLiteral("Empresa Contribuinte:"), complementares, 262, 18);
  DBEdit2 = new QLineEdit(complementares);
  DBEdit2->setGeometry(262, 33, 236, 21);
  DBEdit2->setFont(negrito);
  DBEdit2->setEnabled(false);

  auto* periodo = new QGroupBox(QStringLiteral(" Período "), complementares);
  periodo->setGeometry(12, 62, 240, 88);
  Rotulo(QStringLiteral("Data Inicial:"), periodo, 10, 20);
  MaskEdit1 = new CampoData(periodo);
  MaskEdit1->setGeometry(10, 36, 105, 21);
  Rotulo(QStringLiteral("Data Final:"), periodo, 125, 20);
  MaskEdit2 = new CampoData(periodo);
  MaskEdit2->setGeometry(125, 36, 105, 21);

  auto* inventario = new QGroupBox(QStringLiteral("Inventario"), complementares);
  inventario->setGeometry(262, 62, 408, 88);
  Rotulo(QStringLiteral("Valor do Invetário por:"), inventario, 10, 14);
  ComboBox7 = Lista({QStringLiteral("0 - Preço de Venda"), QStringLiteral("1 - Custo Médio"),
                     QStringLiteral("2 - Custo Unitário"), QStringLiteral("3 - Custo Contábil"),
                     QStringLiteral("4 - Última Compra")},
                    0, inventario, 10, 29, 139);
  Rotulo(QStringLiteral("Data do Inventário:"), inventario, 160, 14);
  MaskEdit3 = new CampoData(inventario);
  MaskEdit3->setGeometry(160, 29, 105, 21);
  Rotulo(QStringLiteral("Propriedade das Mercadorias:"), inventario, 10, 52);
  ComboBox6 =
      Lista({QStringLiteral("1 - Mercadorias de propriedade do informante e em seu poder"),
             QStringLiteral("2 - Mercadorias de propriedade do informante em poder de terceiros"),
             QStringLiteral("3 - Mercadorias de propriedade de terceiros em poder do informante")},
            0, inventario, 160, 52, 222);

  auto* grupos = new QGroupBox(QStringLiteral(" Gerar registros "), this);
  grupos->setGeometry(7, 400, 683, 128);
  CheckListBox1 = new QListWidget(grupos);
  CheckListBox1->setGeometry(8, 18, 667, 102);
  CheckListBox1->setFont(Fonte(15));
  // Four columns, filled from top to bottom like a multi-column check list.
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  CheckListBox1->setUniformItemSizes(true);
  CheckListBox1->setGridSize(QSize(664 / 4, 24));
  CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int i = 0; i < kQuantidadeGrupos; ++i) {
    auto* item = new QListWidgetItem(
        QString::fromUtf8(TextoDoGrupo(static_cast<Grupo>(i)).data(),
                          static_cast<int>(TextoDoGrupo(static_cast<Grupo>(i)).size())),
        CheckListBox1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setSizeHint(QSize(664 / 4, 18));
    // "Gerar 50" and "Gerar 54" are ticked on a first start.
    const bool marcado = i == static_cast<int>(Grupo::R50) || i == static_cast<int>(Grupo::R54);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }

  auto* rodape = new QWidget(this);
  rodape->setGeometry(8, 538, 682, 62);
  Button1 = new QPushButton(QStringLiteral("&Gerar"), rodape);
  Button1->setGeometry((682 - 393) / 2, 8, 393, 45);
  Button1->setFont(Fonte(19));
  Button1->setDefault(true);

  setTabOrder(ComboBox1, ComboBox2);
  setTabOrder(ComboBox2, ComboBox3);
  setTabOrder(ComboBox3, MaskEdit1);
  setTabOrder(MaskEdit1, MaskEdit2);
  setTabOrder(MaskEdit2, ComboBox6);
  setTabOrder(ComboBox6, ComboBox7);
  setTabOrder(ComboBox7, MaskEdit3);
  setTabOrder(MaskEdit3, DBEdit1);
  setTabOrder(DBEdit1, DBEdit2);
  setTabOrder(DBEdit2, CheckListBox1);
  setTabOrder(CheckListBox1, Button1);

  // The company and the responsible person come from the database read at start-up. Without
  // a connection both stay empty and no name can be typed.
  DBEdit2->setText(QString::fromStdString(sessao_.RazaoSocial()));
  DBEdit1->setText(QString::fromStdString(sessao_.Responsavel()));
  DBEdit1->setReadOnly(!sessao_.Conectado());

  connect(CheckListBox1, &QListWidget::itemChanged, this, &TF_Sintegra::CheckListBox1Click);
  connect(CheckListBox1, &QListWidget::itemClicked, this, &TF_Sintegra::CheckListBox1Click);
  connect(ComboBox6, &QComboBox::currentIndexChanged, this, &TF_Sintegra::ComboBox6Select);
  connect(Button1, &QPushButton::clicked, this, &TF_Sintegra::Button1Click);
}

void TF_Sintegra::showEvent(QShowEvent* evento) {
  // Only when the window is shown by the program, not when the desktop shows it again.
  if (!evento->spontaneous()) FormShow();
  QWidget::showEvent(evento);
}

void TF_Sintegra::FormShow() {
  const QDate hoje = QDate::currentDate();
  MaskEdit1->DefinirTexto(QStringLiteral("!01/") + hoje.toString(QStringLiteral("MM/yyyy")));
  MaskEdit2->DefinirTexto(hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

void TF_Sintegra::changeEvent(QEvent* evento) {
  // A request to minimise is undone at once: the window stays on the desktop.
  if (evento->type() == QEvent::WindowStateChange && isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    showNormal();
  }
  QWidget::changeEvent(evento);
}

void TF_Sintegra::closeEvent(QCloseEvent* evento) {
  // A run under way finishes first: its file must not be left to chance.
  if (Executando()) {
    evento->ignore();
    return;
  }
  QWidget::closeEvent(evento);
}

void TF_Sintegra::CheckListBox1Click() {
  QListWidgetItem* item = CheckListBox1->item(kItemInventario);
  if (item->checkState() == Qt::Checked && MaskEdit3->Texto().isEmpty()) {
    mensageiro_.Mostrar(this, TipoCaixa::Simples, windowTitle(),
                        QString::fromUtf8(kMensagemInventarioSemData));
    const QSignalBlocker bloqueio(CheckListBox1);
    item->setCheckState(Qt::Unchecked);
  }
}

void TF_Sintegra::ComboBox6Select() {
  ComboBox6->setToolTip(ComboBox6->currentText());
}

ParametrosGeracao TF_Sintegra::Parametros() const {
  ParametrosGeracao p;
  p.DataInicial = MaskEdit1->Texto().toStdString();
  p.DataFinal = MaskEdit2->Texto().toStdString();
  p.DataInventario = MaskEdit3->Texto().toStdString();
  p.CodigoConvenio = std::to_string(ComboBox1->currentIndex() + 1);
  p.NaturezaInformacoes = std::to_string(ComboBox2->currentIndex() + 1);
  p.FinalidadeArquivo = ComboBox3->currentText().left(1).toStdString();
  p.ValorInventario = ComboBox7->currentIndex();
  p.Posse = ComboBox6->currentText().left(1).toStdString();
  for (int i = 0; i < kQuantidadeGrupos; ++i) {
    p.Grupos[i] = CheckListBox1->item(i)->checkState() == Qt::Checked;
  }
  p.Responsavel = DBEdit1->text().toStdString();
  return p;
}

void TF_Sintegra::FocarCampo(int campo) {
  switch (static_cast<Campo>(campo)) {
    case Campo::Responsavel:
      DBEdit1->setFocus();
      break;
    case Campo::DataInicial:
      MaskEdit1->setFocus();
      break;
    case Campo::DataFinal:
      MaskEdit2->setFocus();
      break;
    case Campo::DataInventario:
      MaskEdit3->setFocus();
      break;
  }
}

void TF_Sintegra::MostrarAguarde() {
  aguarde_ = std::make_unique<Aguarde>(this);
}

void TF_Sintegra::Button1Click() {
  if (Executando()) return;
  const ParametrosGeracao parametros = Parametros();
  if (const auto recusa = VerificarParametros(parametros, Hoje())) {
    mensageiro_.Mostrar(
        this, recusa->icone == Icone::Informacao ? TipoCaixa::Informacao : TipoCaixa::Erro,
        QString::fromStdString(recusa->Titulo), QString::fromStdString(recusa->Mensagem));
    FocarCampo(static_cast<int>(recusa->campo));
    return;
  }

  // The run works on another thread so that the window keeps painting; it takes no input
  // meanwhile, and the overlay tells which step the run is on.
  MostrarAguarde();
  setEnabled(false);
  auto progresso = [this](std::string_view etapa) {
    const QString texto = QString::fromUtf8(etapa.data(), static_cast<int>(etapa.size()));
    QMetaObject::invokeMethod(
        this,
        [this, texto] {
          if (aguarde_) aguarde_->Formulario()->DefinirEtapa(texto);
        },
        Qt::QueuedConnection);
  };
  auto* observador = new QFutureWatcher<Desfecho>(this);
  connect(observador, &QFutureWatcher<Desfecho>::finished, this, [this, observador] {
    const Desfecho desfecho = observador->result();
    observador->deleteLater();
    setEnabled(true);
    // The box is shown while the overlay is still up; the overlay goes when it is closed.
    if (desfecho.sucesso) {
      mensageiro_.Mostrar(this, TipoCaixa::Informacao, QStringLiteral("Informação"),
                          QStringLiteral("Geração concluída"));
    } else {
      mensageiro_.Mostrar(this, TipoCaixa::Erro, QStringLiteral("Erro"),
                          QString::fromUtf8(kPrefixoErroGeracao) + desfecho.erro);
    }
    aguarde_.reset();
    emit GeracaoConcluida();
  });
  observador->setFuture(QtConcurrent::run([this, parametros, progresso] {
    Desfecho desfecho;
    try {
      sessao_.Gerar(parametros, pasta_saida_, progresso);
      desfecho.sucesso = true;
    } catch (const std::exception& e) {
      desfecho.erro = QString::fromUtf8(e.what());
    }
    return desfecho;
  }));
}

}  // namespace app
