#include "app/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <iterator>
#include <utility>
#include <variant>

#include "app/record_groups.h"
#include "app/run_checks.h"
#include "app/session.h"
#include "app/window/banner.h"
#include "app/window/busy_overlay.h"
#include "app/window/date_edit.h"
#include "app/window/findings_list.h"
#include "app/window/fonts.h"
#include "app/window/message_box.h"
#include "writer/verification/report.h"

namespace app {
namespace {

constexpr int kLarguraJanela = 698;
constexpr int kAlturaJanela = 610;
constexpr QSize kTamanhoBanner(680, 86);
constexpr QSize kTamanhoBotaoGerar(393, 45);
// The check list: four columns of four rows.
constexpr int kColunasDosGrupos = 4;
constexpr int kLinhasDosGrupos = 4;
constexpr int kAlturaDaLinhaDosGrupos = 23;
// The desktop's default "inactive caption gradient" colour, a pale blue, behind the controls.
constexpr QColor kFundo(0xd7, 0xe4, 0xf2);
// Each combo item and each check-list item keeps its code here.
constexpr int kPapelDoCodigo = Qt::UserRole;

QString Texto(std::string_view texto) {
  return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// A drop-down list of codes: each item shows its text and keeps its code as item data.
template <typename Codigo>
QComboBox* ListaDeCodigos(std::initializer_list<std::pair<Codigo, const char*>> itens,
                          Codigo escolhido, const char* nome) {
  auto* combo = new QComboBox;
  combo->setObjectName(QLatin1String(nome));
  for (const auto& [codigo, texto] : itens) {
    combo->addItem(QString::fromUtf8(texto), static_cast<int>(codigo));
  }
  combo->setCurrentIndex(combo->findData(static_cast<int>(escolhido)));
  return combo;
}

template <typename Codigo>
Codigo CodigoEscolhido(const QComboBox* combo) {
  return static_cast<Codigo>(combo->currentData().toInt());
}

// A label above its control, as most of the window's fields have.
void RotuloAcima(QGridLayout* grade, const QString& texto, QWidget* controle, int linha, int coluna,
                 int colunas = 1) {
  grade->addWidget(new QLabel(texto), linha, coluna, 1, colunas);
  grade->addWidget(controle, linha + 1, coluna, 1, colunas);
}

// The record groups in equal columns, filled from top to bottom like a multi-column check
// list: each column takes its share of whatever width the layout gives the list.
class ListaEmColunas : public QListWidget {
 public:
  ListaEmColunas() {
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the four rows and a little more, so that the last row never wraps into a
    // column of its own.
    setFixedHeight(kLinhasDosGrupos * kAlturaDaLinhaDosGrupos + 2 * frameWidth() + 4);
  }

 protected:
  void resizeEvent(QResizeEvent* evento) override {
    QListWidget::resizeEvent(evento);
    setGridSize(QSize(viewport()->width() / kColunasDosGrupos, kAlturaDaLinhaDosGrupos));
  }
};

}  // namespace

JanelaPrincipal::JanelaPrincipal(Sessao& sessao, Mensageiro& mensageiro,
                                 std::filesystem::path pasta_saida, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::WindowStaysOnTopHint),
      sessao_(sessao),
      mensageiro_(mensageiro),
      pasta_saida_(std::move(pasta_saida)),
      observador_(new QFutureWatcher<Desfecho>(this)) {
  setObjectName(QStringLiteral("janela_principal"));
  setWindowTitle(QStringLiteral("Korvan Sintegra"));
  setFont(TahomaPontos(8));
  setFixedSize(kLarguraJanela, kAlturaJanela);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, kFundo);
  setPalette(paleta);
  setAutoFillBackground(true);

  auto* banner = new QLabel;
  banner->setObjectName(QStringLiteral("banner"));
  banner->setFixedSize(kTamanhoBanner);
  banner->setPixmap(DesenharBanner(kTamanhoBanner));

  gerar_ = new QPushButton(QStringLiteral("&Gerar"));
  gerar_->setObjectName(QStringLiteral("gerar"));
  gerar_->setFixedSize(kTamanhoBotaoGerar);
  gerar_->setFont(TahomaPixels(19));
  gerar_->setDefault(true);
  connect(gerar_, &QPushButton::clicked, this, &JanelaPrincipal::Gerar);

  auto* linhas = new QVBoxLayout(this);
  linhas->setContentsMargins(8, 8, 8, 10);
  linhas->setSpacing(6);
  linhas->addWidget(banner, 0, Qt::AlignHCenter);
  linhas->addWidget(MontarCabecalho());
  linhas->addWidget(MontarDadosComplementares());
  linhas->addWidget(MontarGruposDeRegistros());
  linhas->addSpacing(12);
  linhas->addWidget(gerar_, 0, Qt::AlignHCenter);
  linhas->addStretch(1);

  DefinirOrdemDoTeclado();
  convenio_->setFocus();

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

JanelaPrincipal::~JanelaPrincipal() {
  // The run works on the session and on this window's folder: it must not outlive them.
  geracao_.waitForFinished();
}

QWidget* JanelaPrincipal::MontarCabecalho() {
  convenio_ = ListaDeCodigos<CodigoConvenio>(
      {{CodigoConvenio::Versao3199, "1 - Convênio 57/95 Versão 31/99 Alt. 30/02"},
       {CodigoConvenio::Versao6902, "2 - Convênio 57/95 Versão 69/02 Alt. 142/02  "},
       {CodigoConvenio::Alteracao7603, "3 - Convênio 57/95 Alt. 76/03"}},
      CodigoConvenio::Alteracao7603, "convenio");
  finalidade_ = ListaDeCodigos<CodigoFinalidade>(
      {{CodigoFinalidade::Normal, "1 - Normal"},
       {CodigoFinalidade::RetificacaoTotal, "2 - Retificação Total de Arquivo"},
       {CodigoFinalidade::Desfazimento, "5 - Desfazimento de Arquivo"}},
      CodigoFinalidade::Normal, "finalidade");
  natureza_ = ListaDeCodigos<CodigoNatureza>(
      {{CodigoNatureza::InterestaduaisSoSubstituicao,
        "1 - Interestaduais - Somente operações sujeitas ao regime de Substituição Tributária"},
       {CodigoNatureza::InterestaduaisComOuSemSubstituicao,
        "2 - Interestaduais - Operações com ou sem Substituição Tributária"},
       {CodigoNatureza::Totalidade, "3 - Totalidade das operações do informante"}},
      CodigoNatureza::Totalidade, "natureza");

  auto* grupo = new QGroupBox(QStringLiteral(" Cabeçalho do Arquivo "));
  auto* grade = new QGridLayout(grupo);
  grade->setContentsMargins(12, 14, 12, 16);
  grade->setHorizontalSpacing(18);
  grade->setVerticalSpacing(2);
  RotuloAcima(grade, QStringLiteral("Convênio:"), convenio_, 0, 0);
  RotuloAcima(grade, QStringLiteral("Finalidade:"), finalidade_, 0, 1);
  grade->setRowMinimumHeight(2, 10);
  RotuloAcima(grade, QStringLiteral("Natureza das Operações:"), natureza_, 3, 0, 2);
  grade->setColumnStretch(0, 1);
  grade->setColumnStretch(1, 1);
  return grupo;
}

QWidget* JanelaPrincipal::MontarDadosComplementares() {
  QFont negrito = font();
  negrito.setBold(true);

  responsavel_ = new QLineEdit;
  responsavel_->setObjectName(QStringLiteral("responsavel"));
  responsavel_->setFont(negrito);
  responsavel_->setMaxLength(40);  // the width of the name in the database
  empresa_ = new QLineEdit;
  empresa_->setObjectName(QStringLiteral("empresa"));
  empresa_->setFont(negrito);
  empresa_->setEnabled(false);
  // Shown, not edited: kept dark enough to be read at a glance.
  QPalette somente_leitura = empresa_->palette();
  somente_leitura.setColor(QPalette::Disabled, QPalette::Text, QColor(0x4a, 0x4a, 0x4a));
  empresa_->setPalette(somente_leitura);

  // The company and the responsible person come from the database read at start-up. Without
  // a connection both stay empty and no name can be typed.
  empresa_->setText(QString::fromStdString(sessao_.RazaoSocial()));
  responsavel_->setText(QString::fromStdString(sessao_.Responsavel()));
  responsavel_->setReadOnly(!sessao_.Conectado());

  auto* grupo = new QGroupBox(QStringLiteral(" Dados Complementares "));
  auto* grade = new QGridLayout(grupo);
  grade->setContentsMargins(12, 10, 12, 6);
  grade->setHorizontalSpacing(12);
  grade->setVerticalSpacing(2);
  RotuloAcima(grade, QStringLiteral("Responsável:"), responsavel_, 0, 0);
  RotuloAcima(grade, QStringLiteral("Empresa Contribuinte:"), empresa_, 0, 1);
  grade->setRowMinimumHeight(2, 4);
  grade->addWidget(MontarPeriodo(), 3, 0);
  grade->addWidget(MontarInventario(), 3, 1, 1, 2);
  // The two names as wide as each other; the inventory takes what the period leaves.
  grade->setColumnStretch(0, 4);
  grade->setColumnStretch(1, 4);
  grade->setColumnStretch(2, 3);
  return grupo;
}

QWidget* JanelaPrincipal::MontarPeriodo() {
  data_inicial_ = new CampoData;
  data_inicial_->setObjectName(QStringLiteral("data_inicial"));
  data_final_ = new CampoData;
  data_final_->setObjectName(QStringLiteral("data_final"));

  auto* grupo = new QGroupBox(QStringLiteral(" Período "));
  auto* formulario = new QFormLayout(grupo);
  formulario->setContentsMargins(10, 14, 10, 8);
  formulario->setVerticalSpacing(6);
  formulario->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  formulario->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  formulario->addRow(QStringLiteral("Data Inicial:"), data_inicial_);
  formulario->addRow(QStringLiteral("Data Final:"), data_final_);
  return grupo;
}

QWidget* JanelaPrincipal::MontarInventario() {
  valor_do_inventario_ =
      ListaDeCodigos<ValorDoInventario>({{ValorDoInventario::PrecoDeVenda, "0 - Preço de Venda"},
                                         {ValorDoInventario::CustoMedio, "1 - Custo Médio"},
                                         {ValorDoInventario::CustoUnitario, "2 - Custo Unitário"},
                                         {ValorDoInventario::CustoContabil, "3 - Custo Contábil"},
                                         {ValorDoInventario::UltimaCompra, "4 - Última Compra"}},
                                        ValorDoInventario::PrecoDeVenda, "valor_do_inventario");
  data_do_inventario_ = new CampoData;
  data_do_inventario_->setObjectName(QStringLiteral("data_do_inventario"));
  posse_ = ListaDeCodigos<PosseDasMercadorias>(
      {{PosseDasMercadorias::DoInformanteEmSeuPoder,
        "1 - Mercadorias de propriedade do informante e em seu poder"},
       {PosseDasMercadorias::DoInformanteEmPoderDeTerceiros,
        "2 - Mercadorias de propriedade do informante em poder de terceiros"},
       {PosseDasMercadorias::DeTerceirosEmPoderDoInformante,
        "3 - Mercadorias de propriedade de terceiros em poder do informante"}},
      PosseDasMercadorias::DoInformanteEmSeuPoder, "posse");
  // The items are long: the combo is as wide as the box leaves it, its tooltip tells the rest.
  posse_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  posse_->setMinimumContentsLength(12);
  MostrarPosseNaDica();
  connect(posse_, &QComboBox::currentIndexChanged, this, &JanelaPrincipal::MostrarPosseNaDica);

  auto* grupo = new QGroupBox(QStringLiteral("Inventario"));
  auto* grade = new QGridLayout(grupo);
  grade->setContentsMargins(10, 12, 10, 8);
  grade->setVerticalSpacing(2);
  RotuloAcima(grade, QStringLiteral("Valor do Inventário por:"), valor_do_inventario_, 0, 0);
  RotuloAcima(grade, QStringLiteral("Data do Inventário:"), data_do_inventario_, 0, 1);
  grade->setRowMinimumHeight(2, 4);
  auto* posse = new QHBoxLayout;
  posse->setSpacing(8);
  posse->addWidget(new QLabel(QStringLiteral("Propriedade das Mercadorias:")));
  posse->addWidget(posse_, 1);
  grade->addLayout(posse, 3, 0, 1, 3);
  grade->setColumnStretch(2, 1);
  return grupo;
}

QWidget* JanelaPrincipal::MontarGruposDeRegistros() {
  grupos_de_registros_ = new ListaEmColunas;
  grupos_de_registros_->setObjectName(QStringLiteral("grupos_de_registros"));
  // Tahoma 15 px was the list's size where the program began; 13 px holds the longest item,
  // "Gerar 74(Inventário)", in a quarter of the list with the widest of the fonts that stand
  // in for Tahoma.
  grupos_de_registros_->setFont(TahomaPixels(13));
  for (const GrupoDeRegistros& registros : GruposDeRegistros()) {
    auto* item = new QListWidgetItem(Texto(registros.texto), grupos_de_registros_);
    item->setData(kPapelDoCodigo, static_cast<int>(registros.grupo));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // "Gerar 50" and "Gerar 54" are ticked on a first start.
    const bool marcado = registros.grupo == Grupo::R50 || registros.grupo == Grupo::R54;
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }
  grupos_de_registros_->setCurrentRow(0, QItemSelectionModel::NoUpdate);

  // After any change of a tick, by mouse or keyboard, and after any click on the list.
  connect(grupos_de_registros_, &QListWidget::itemChanged, this,
          &JanelaPrincipal::DesmarcarInventarioSemData);
  connect(grupos_de_registros_, &QListWidget::itemClicked, this,
          &JanelaPrincipal::DesmarcarInventarioSemData);

  auto* grupo = new QGroupBox(QStringLiteral(" Gerar registros "));
  auto* linhas = new QVBoxLayout(grupo);
  linhas->setContentsMargins(8, 14, 8, 8);
  linhas->addWidget(grupos_de_registros_);
  return grupo;
}

void JanelaPrincipal::DefinirOrdemDoTeclado() {
  // The header, the period, the inventory, the names, the list, the button. The company's
  // name is disabled: the keyboard passes it by.
  QWidget* const ordem[] = {convenio_,    natureza_, finalidade_,          data_inicial_,
                            data_final_,  posse_,    valor_do_inventario_, data_do_inventario_,
                            responsavel_, empresa_,  grupos_de_registros_, gerar_};
  for (std::size_t i = 1; i < std::size(ordem); ++i) {
    setTabOrder(ordem[i - 1], ordem[i]);
  }
}

void JanelaPrincipal::showEvent(QShowEvent* evento) {
  // Only when the window is shown by the program, not when the desktop shows it again.
  if (!evento->spontaneous()) PreencherPeriodoDoMes();
  QWidget::showEvent(evento);
}

void JanelaPrincipal::PreencherPeriodoDoMes() {
  const QDate hoje = QDate::currentDate();
  data_inicial_->DefinirTexto(QStringLiteral("!01/") + hoje.toString(QStringLiteral("MM/yyyy")));
  data_final_->DefinirTexto(hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

void JanelaPrincipal::changeEvent(QEvent* evento) {
  // A request to minimise is undone at once: the window stays on the desktop.
  if (evento->type() == QEvent::WindowStateChange && isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    showNormal();
  }
  QWidget::changeEvent(evento);
}

void JanelaPrincipal::closeEvent(QCloseEvent* evento) {
  // A run under way finishes first: its file must not be left to chance.
  if (Executando()) {
    evento->ignore();
    return;
  }
  QWidget::closeEvent(evento);
}

void JanelaPrincipal::EncerrarQuandoPuder() {
  if (Executando()) {
    encerrar_ao_terminar_ = true;
  } else {
    close();
  }
}

Grupo JanelaPrincipal::GrupoDoItem(const QListWidgetItem* item) {
  return static_cast<Grupo>(item->data(kPapelDoCodigo).toInt());
}

void JanelaPrincipal::DesmarcarInventarioSemData() {
  if (!data_do_inventario_->Texto().isEmpty()) return;
  for (int i = 0; i < grupos_de_registros_->count(); ++i) {
    QListWidgetItem* item = grupos_de_registros_->item(i);
    if (GrupoDoItem(item) == Grupo::R74 && item->checkState() == Qt::Checked) {
      mensageiro_.Mostrar(
          this, {TipoCaixa::Simples, windowTitle(), QString::fromUtf8(kMensagemInventarioSemData)});
      const QSignalBlocker bloqueio(grupos_de_registros_);
      item->setCheckState(Qt::Unchecked);
    }
  }
}

void JanelaPrincipal::MostrarPosseNaDica() {
  posse_->setToolTip(posse_->currentText());
}

CamposDaGeracao JanelaPrincipal::Campos() const {
  CamposDaGeracao campos;
  campos.DataInicial = data_inicial_->Texto().toStdString();
  campos.DataFinal = data_final_->Texto().toStdString();
  campos.DataInventario = data_do_inventario_->Texto().toStdString();
  campos.Convenio = CodigoEscolhido<CodigoConvenio>(convenio_);
  campos.Natureza = CodigoEscolhido<CodigoNatureza>(natureza_);
  campos.Finalidade = CodigoEscolhido<CodigoFinalidade>(finalidade_);
  campos.ValorInventario = CodigoEscolhido<ValorDoInventario>(valor_do_inventario_);
  campos.Posse = CodigoEscolhido<PosseDasMercadorias>(posse_);
  for (int i = 0; i < grupos_de_registros_->count(); ++i) {
    const QListWidgetItem* item = grupos_de_registros_->item(i);
    campos.Grupos.Incluir(GrupoDoItem(item), item->checkState() == Qt::Checked);
  }
  campos.Responsavel = responsavel_->text().toStdString();
  campos.Pasta = pasta_saida_;
  return campos;
}

QWidget* JanelaPrincipal::ControleDoCampo(Campo campo) const {
  switch (campo) {
    case Campo::Responsavel:
      return responsavel_;
    case Campo::DataInicial:
      return data_inicial_;
    case Campo::DataFinal:
      return data_final_;
    case Campo::DataInventario:
      return data_do_inventario_;
    case Campo::Posse:
      return posse_;
  }
  return nullptr;
}

void JanelaPrincipal::Gerar() {
  if (Executando()) return;
  const auto lida = LerGeracao(Campos(), Hoje());
  if (const auto* recusa = std::get_if<Recusa>(&lida)) {
    mensageiro_.Mostrar(
        this, {recusa->icone == Icone::Informacao ? TipoCaixa::Informacao : TipoCaixa::Erro,
               QString::fromStdString(recusa->Titulo), QString::fromStdString(recusa->Mensagem)});
    if (QWidget* controle = ControleDoCampo(recusa->campo)) controle->setFocus();
    return;
  }
  const Geracao geracao = std::get<Geracao>(lida);

  // The run works on another thread so that the window keeps painting and the overlay can
  // tell which step the run is on; the window takes no input meanwhile.
  foco_antes_ = focusWidget();
  sobreposicao_ = std::make_unique<SobreposicaoDeEspera>(this);
  setEnabled(false);
  auto progresso = [this](std::string_view etapa) {
    QMetaObject::invokeMethod(
        this,
        [this, texto = Texto(etapa)] {
          if (sobreposicao_) sobreposicao_->DefinirEtapa(texto);
        },
        Qt::QueuedConnection);
  };
  geracao_ = QtConcurrent::run([this, geracao, progresso] {
    Desfecho desfecho;
    try {
      desfecho.resultado =
          std::make_shared<const ResultadoGeracao>(sessao_.Gerar(geracao, progresso));
    } catch (const std::exception& e) {
      desfecho.erro = QString::fromUtf8(e.what());
    }
    return desfecho;
  });
  observador_->setFuture(geracao_);
}

ListaDeProblemas* JanelaPrincipal::Problemas() const {
  return problemas_;
}

CaixaDeMensagem JanelaPrincipal::CaixaDeConclusao(const ResultadoGeracao& resultado) const {
  QStringList linhas;
  std::int64_t total = 0;
  for (const auto& [tipo, quantidade] : resultado.LinhasPorTipo) {
    linhas << QStringLiteral("%1: %2").arg(Texto(tipo)).arg(quantidade);
    total += quantidade;
  }
  QString detalhes = QStringLiteral("Arquivo: %1\nLinhas por registro: %2 (total %3)\n")
                         .arg(QDir::toNativeSeparators(Texto(resultado.Caminho)),
                              linhas.join(QStringLiteral(", ")))
                         .arg(total);
  if (resultado.FalhaDaVerificacao.empty()) {
    detalhes += QStringLiteral("Verificação do arquivo: %1")
                    .arg(Texto(sintegra::ResumoDaVerificacao(resultado.Verificacao)));
  } else {
    detalhes += QStringLiteral("Verificação do arquivo não concluída: %1")
                    .arg(Texto(resultado.FalhaDaVerificacao));
  }
  CaixaDeMensagem caixa{TipoCaixa::Informacao, QStringLiteral("Informação"),
                        QStringLiteral("Geração concluída")};
  caixa.detalhes = detalhes;
  caixa.pasta = QUrl::fromLocalFile(QFileInfo(Texto(resultado.Caminho)).absolutePath());
  caixa.ver_problemas = !resultado.Verificacao.achados.empty();
  return caixa;
}

void JanelaPrincipal::TerminarGeracao(const Desfecho& desfecho) {
  // The box is shown while the overlay is still up; the overlay goes when it is closed.
  setEnabled(true);
  RespostaDaCaixa resposta = RespostaDaCaixa::Ok;
  if (desfecho.resultado) {
    resposta = mensageiro_.Mostrar(this, CaixaDeConclusao(*desfecho.resultado));
  } else {
    mensageiro_.Mostrar(this, {TipoCaixa::Erro, QStringLiteral("Erro"),
                               QString::fromUtf8(kPrefixoErroGeracao) + desfecho.erro});
  }
  sobreposicao_.reset();
  if (foco_antes_) foco_antes_->setFocus();
  // The list of findings, modal over the window, lives until the user closes it (not when the
  // program is on its way out). It reads the lines it shows from the file just written.
  if (resposta == RespostaDaCaixa::VerProblemas && !encerrar_ao_terminar_) {
    problemas_ = new ListaDeProblemas(
        std::shared_ptr<const sintegra::Verificacao>(desfecho.resultado,
                                                     &desfecho.resultado->Verificacao),
        std::filesystem::path(
            std::u8string(desfecho.resultado->Caminho.begin(), desfecho.resultado->Caminho.end())),
        this);
    problemas_->setAttribute(Qt::WA_DeleteOnClose);
    problemas_->open();
  }
  emit GeracaoConcluida();
  if (encerrar_ao_terminar_) close();
}

}  // namespace app
