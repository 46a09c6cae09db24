#include "app/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <variant>
#include <vector>

#include "app/run_checks.h"
#include "app/session.h"
#include "app/window/banner.h"
#include "app/window/busy_overlay.h"
#include "app/window/date_edit.h"
#include "app/window/fonts.h"
#include "app/window/message_box.h"

namespace app {
namespace {

constexpr int kLarguraJanela = 698;
constexpr int kAlturaJanela = 610;
constexpr int kAlturaCampo = 22;
constexpr int kItemInventario = static_cast<int>(Grupo::R74);
// The desktop's default "inactive caption gradient" colour, a pale blue, behind the controls.
constexpr QColor kFundo(0xd7, 0xe4, 0xf2);

QString Texto(std::string_view texto) {
  return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

QLabel* Rotulo(const QString& texto, QWidget* pai, int x, int y) {
  auto* rotulo = new QLabel(texto, pai);
  rotulo->move(x, y);
  rotulo->adjustSize();
  return rotulo;
}

// A label above its control, as most of the window's fields have.
template <typename Controle>
Controle* ComRotulo(const QString& texto, Controle* controle, int x, int y, int largura) {
  Rotulo(texto, controle->parentWidget(), x, y);
  controle->setGeometry(x, y + 14, largura, kAlturaCampo);
  return controle;
}

// Fields one above the other from height `y`, each with its label at its left; the fields line
// up after the longest label, and not left of `coluna_minima`.
void EmColuna(QWidget* pai, std::initializer_list<std::pair<QString, QWidget*>> linhas, int y,
              int largura, int coluna_minima = 0) {
  std::vector<QLabel*> rotulos;
  int coluna = coluna_minima;
  for (const auto& [texto, campo] : linhas) {
    QLabel* rotulo = Rotulo(texto, pai, 12, 0);
    coluna = std::max(coluna, rotulo->x() + rotulo->width() + 8);
    rotulos.push_back(rotulo);
  }
  auto rotulo = rotulos.begin();
  for (const auto& [texto, campo] : linhas) {
    campo->setGeometry(coluna, y, largura, kAlturaCampo);
    (*rotulo)->move((*rotulo)->x(), y + (kAlturaCampo - (*rotulo)->height()) / 2);
    ++rotulo;
    y += kAlturaCampo + 6;
  }
}

QComboBox* Lista(const QStringList& itens, int selecionado, QWidget* pai) {
  auto* combo = new QComboBox(pai);
  combo->addItems(itens);
  combo->setCurrentIndex(selecionado);
  return combo;
}

QGroupBox* CaixaDeGrupo(const QString& titulo, QWidget* pai, int x, int y, int largura,
                        int altura) {
  auto* grupo = new QGroupBox(titulo, pai);
  grupo->setGeometry(x, y, largura, altura);
  return grupo;
}

// The check list shows its items in four equal columns. Tahoma holds "Gerar 74(Inventário)"
// in a quarter of the list; a wider fallback font is made a little smaller instead of cutting
// the text.
QFont FonteDaLista(const QListWidget& lista, int largura_coluna) {
  const QStyle* estilo = lista.style();
  const int marca = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &lista) +
                    estilo->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &lista) + 14;
  QFont fonte = TahomaPixels(15);
  while (fonte.pixelSize() > 11) {
    const QFontMetrics medidas(fonte);
    int maior = 0;
    for (int i = 0; i < lista.count(); ++i) {
      maior = std::max(maior, medidas.horizontalAdvance(lista.item(i)->text()));
    }
    if (maior + marca <= largura_coluna) break;
    fonte.setPixelSize(fonte.pixelSize() - 1);
  }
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
      pasta_saida_(std::move(pasta_saida)),
      observador_(new QFutureWatcher<Desfecho>(this)) {
  setObjectName(QStringLiteral("F_Sintegra"));
  setWindowTitle(QStringLiteral("Korvan Sintegra"));
  setFont(TahomaPontos(8));
  setFixedSize(kLarguraJanela, kAlturaJanela);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, kFundo);
  setPalette(paleta);
  setAutoFillBackground(true);

  auto* banner = new QLabel(this);
  banner->setObjectName(QStringLiteral("Image1"));
  banner->setGeometry(8, 8, 680, 86);
  banner->setPixmap(DesenharBanner(QSize(680, 86)));
  MontarCabecalho();
  MontarDadosComplementares();
  MontarGrupos();
  MontarRodape();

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
  ComboBox1->setFocus();

  // Group titles sit on the frame line, as the users' other Windows programs draw them. Styled
  // only now that every control exists: a label created inside a styled group box would take
  // the desktop's font instead of the window's.
  setStyleSheet(
      QStringLiteral("QGroupBox { border: 1px solid #9db3c8; border-radius: 4px; margin-top: 7px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0px 1px; }"
                     // Dark letters on the pale background, whatever the desktop's theme.
                     "QGroupBox, QGroupBox QLabel { color: #1a1a1a; }"));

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

  connect(observador_, &QFutureWatcher<Desfecho>::finished, this,
          [this] { TerminarGeracao(observador_->result()); });

  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    move(tela->availableGeometry().center() - rect().center());
  }
}

TF_Sintegra::~TF_Sintegra() {
  // The run works on the session and on this window's folder: it must not outlive them.
  geracao_.waitForFinished();
}

void TF_Sintegra::MontarCabecalho() {
  auto* grupo = CaixaDeGrupo(QStringLiteral(" Cabeçalho do Arquivo "), this, 8, 100, 682, 136);
  ComboBox1 = ComRotulo(QStringLiteral("Convênio:"),
                        Lista({QStringLiteral("1 - Convênio 57/95 Versão 31/99 Alt. 30/02"),
                               QStringLiteral("2 - Convênio 57/95 Versão 69/02 Alt. 142/02  "),
                               QStringLiteral("3 - Convênio 57/95 Alt. 76/03")},
                              2, grupo),
                        12, 30, 324);
  ComboBox3 = ComRotulo(
      QStringLiteral("Finalidade:"),
      Lista({QStringLiteral("1 - Normal"), QStringLiteral("2 - Retificação Total de Arquivo"),
             QStringLiteral("5 - Desfazimento de Arquivo")},
            0, grupo),
      353, 30, 317);
  ComboBox2 = ComRotulo(
      QStringLiteral("Natureza das Operações:"),
      Lista({QStringLiteral("1 - Interestaduais - Somente operações sujeitas ao regime de "
                            "Substituição Tributária"),
             QStringLiteral("2 - Interestaduais - Operações com ou sem Substituição Tributária"),
             QStringLiteral("3 - Totalidade das operações do informante")},
            2, grupo),
      12, 78, 656);
}

void TF_Sintegra::MontarDadosComplementares() {
  auto* grupo = CaixaDeGrupo(QStringLiteral(" Dados Complementares "), this, 8, 242, 682, 159);
  QFont negrito = font();
  negrito.setBold(true);

  DBEdit1 = ComRotulo(QStringLiteral("Responsável:"), new QLineEdit(grupo), 12, 20, 237);
  DBEdit1->setFont(negrito);
  DBEdit1->setMaxLength(40);  // the width of the name in the database
  DBEdit2 = ComRotulo(QStringLiteral("Empresa Contribuinte:"), new QLineEdit(grupo), 262, 20, 236);
  DBEdit2->setFont(negrito);
  DBEdit2->setEnabled(false);
  // Shown, not edited: kept dark enough to be read at a glance.
  QPalette somente_leitura = DBEdit2->palette();
  somente_leitura.setColor(QPalette::Disabled, QPalette::Text, QColor(0x4a, 0x4a, 0x4a));
  DBEdit2->setPalette(somente_leitura);

  // The company and the responsible person come from the database read at start-up. Without
  // a connection both stay empty and no name can be typed.
  DBEdit2->setText(QString::fromStdString(sessao_.RazaoSocial()));
  DBEdit1->setText(QString::fromStdString(sessao_.Responsavel()));
  DBEdit1->setReadOnly(!sessao_.Conectado());

  // Two rows in each box: the period's dates one above the other, the inventory's valuation
  // and date side by side with the ownership beneath them.
  auto* periodo = CaixaDeGrupo(QStringLiteral(" Período "), grupo, 12, 62, 230, 90);
  MaskEdit1 = new CampoData(periodo);
  MaskEdit2 = new CampoData(periodo);
  EmColuna(
      periodo,
      {{QStringLiteral("Data Inicial:"), MaskEdit1}, {QStringLiteral("Data Final:"), MaskEdit2}},
      30, 105);

  auto* inventario = CaixaDeGrupo(QStringLiteral("Inventario"), grupo, 250, 62, 420, 90);
  ComboBox7 =
      ComRotulo(QStringLiteral("Valor do Invetário por:"),
                Lista({QStringLiteral("0 - Preço de Venda"), QStringLiteral("1 - Custo Médio"),
                       QStringLiteral("2 - Custo Unitário"), QStringLiteral("3 - Custo Contábil"),
                       QStringLiteral("4 - Última Compra")},
                      0, inventario),
                12, 16, 139);
  MaskEdit3 =
      ComRotulo(QStringLiteral("Data do Inventário:"), new CampoData(inventario), 163, 16, 105);
  ComboBox6 =
      Lista({QStringLiteral("1 - Mercadorias de propriedade do informante e em seu poder"),
             QStringLiteral("2 - Mercadorias de propriedade do informante em poder de terceiros"),
             QStringLiteral("3 - Mercadorias de propriedade de terceiros em poder do informante")},
            0, inventario);
  EmColuna(inventario, {{QStringLiteral("Propriedade das Mercadorias:"), ComboBox6}}, 58, 222,
           MaskEdit3->x());
  ComboBox6Select();

  connect(ComboBox6, &QComboBox::currentIndexChanged, this, &TF_Sintegra::ComboBox6Select);
}

void TF_Sintegra::MontarGrupos() {
  auto* grupo = CaixaDeGrupo(QStringLiteral(" Gerar registros "), this, 7, 400, 683, 128);
  CheckListBox1 = new QListWidget(grupo);
  CheckListBox1->setGeometry(8, 22, 667, 98);
  // Four columns, filled from top to bottom like a multi-column check list.
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setUniformItemSizes(true);
  CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CheckListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int coluna = (CheckListBox1->width() - 2 * CheckListBox1->frameWidth()) / 4;
  CheckListBox1->setGridSize(QSize(coluna, 23));
  for (int i = 0; i < kQuantidadeGrupos; ++i) {
    auto* item = new QListWidgetItem(Texto(TextoDoGrupo(static_cast<Grupo>(i))), CheckListBox1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setSizeHint(QSize(coluna, 20));
    // "Gerar 50" and "Gerar 54" are ticked on a first start.
    const bool marcado = i == static_cast<int>(Grupo::R50) || i == static_cast<int>(Grupo::R54);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }
  CheckListBox1->setFont(FonteDaLista(*CheckListBox1, coluna));
  CheckListBox1->setCurrentRow(0, QItemSelectionModel::NoUpdate);

  // After any change of a tick, by mouse or keyboard, and after any click on the list.
  connect(CheckListBox1, &QListWidget::itemChanged, this, &TF_Sintegra::CheckListBox1Click);
  connect(CheckListBox1, &QListWidget::itemClicked, this, &TF_Sintegra::CheckListBox1Click);
}

void TF_Sintegra::MontarRodape() {
  auto* rodape = new QWidget(this);
  rodape->setGeometry(8, 538, 682, 62);
  Button1 = new QPushButton(QStringLiteral("&Gerar"), rodape);
  Button1->setGeometry((682 - 393) / 2, 8, 393, 45);
  Button1->setFont(TahomaPixels(19));
  Button1->setDefault(true);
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

void TF_Sintegra::EncerrarQuandoPuder() {
  if (Executando()) {
    encerrar_ao_terminar_ = true;
  } else {
    close();
  }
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

CamposDaGeracao TF_Sintegra::Campos() const {
  CamposDaGeracao p;
  p.DataInicial = MaskEdit1->Texto().toStdString();
  p.DataFinal = MaskEdit2->Texto().toStdString();
  p.DataInventario = MaskEdit3->Texto().toStdString();
  // Every item of the combos starts with its code.
  const auto codigo = [](const QComboBox* combo) {
    return combo->currentText().left(1).toStdString();
  };
  p.Convenio = sintegra::ConvenioDoCodigo(codigo(ComboBox1)).value();
  p.Natureza = sintegra::NaturezaDoCodigo(codigo(ComboBox2)).value();
  p.Finalidade = sintegra::FinalidadeDoCodigo(codigo(ComboBox3)).value();
  p.ValorInventario = sintegra::ValorDoInventarioDoCodigo(codigo(ComboBox7)).value();
  p.Posse = sintegra::PosseDoCodigo(codigo(ComboBox6)).value();
  for (int i = 0; i < kQuantidadeGrupos; ++i) {
    p.Grupos.Incluir(static_cast<Grupo>(i), CheckListBox1->item(i)->checkState() == Qt::Checked);
  }
  p.Responsavel = DBEdit1->text().toStdString();
  p.Pasta = pasta_saida_;
  return p;
}

void TF_Sintegra::MostrarAguarde() {
  aguarde_ = std::make_unique<Aguarde>(this);
}

void TF_Sintegra::Button1Click() {
  if (Executando()) return;
  const auto lida = LerGeracao(Campos(), Hoje());
  if (const auto* recusa = std::get_if<Recusa>(&lida)) {
    mensageiro_.Mostrar(
        this, recusa->icone == Icone::Informacao ? TipoCaixa::Informacao : TipoCaixa::Erro,
        QString::fromStdString(recusa->Titulo), QString::fromStdString(recusa->Mensagem));
    QWidget* campos[] = {DBEdit1, MaskEdit1, MaskEdit2, MaskEdit3, ComboBox6};
    static_assert(static_cast<int>(Campo::Posse) == 4);
    campos[static_cast<int>(recusa->campo)]->setFocus();
    return;
  }
  const Geracao geracao = std::get<Geracao>(lida);

  // The run works on another thread so that the window keeps painting and the overlay can
  // tell which step the run is on; the window takes no input meanwhile.
  foco_antes_ = focusWidget();
  MostrarAguarde();
  setEnabled(false);
  auto progresso = [this](std::string_view etapa) {
    QMetaObject::invokeMethod(
        this,
        [this, texto = Texto(etapa)] {
          if (aguarde_) aguarde_->Formulario()->DefinirEtapa(texto);
        },
        Qt::QueuedConnection);
  };
  geracao_ = QtConcurrent::run([this, geracao, progresso] {
    Desfecho desfecho;
    try {
      sessao_.Gerar(geracao, progresso);
      desfecho.sucesso = true;
    } catch (const std::exception& e) {
      desfecho.erro = QString::fromUtf8(e.what());
    }
    return desfecho;
  });
  observador_->setFuture(geracao_);
}

void TF_Sintegra::TerminarGeracao(const Desfecho& desfecho) {
  // The box is shown while the overlay is still up; the overlay goes when it is closed.
  setEnabled(true);
  if (desfecho.sucesso) {
    mensageiro_.Mostrar(this, TipoCaixa::Informacao, QStringLiteral("Informação"),
                        QStringLiteral("Geração concluída"));
  } else {
    mensageiro_.Mostrar(this, TipoCaixa::Erro, QStringLiteral("Erro"),
                        QString::fromUtf8(kPrefixoErroGeracao) + desfecho.erro);
  }
  aguarde_.reset();
  if (foco_antes_) foco_antes_->setFocus();
  emit GeracaoConcluida();
  if (encerrar_ao_terminar_) close();
}

}  // namespace app
