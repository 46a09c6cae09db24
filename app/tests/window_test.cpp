// The window driven as a user drives it, against real fixture databases: what it shows on a
// first start, the inventory guard, Escape, the keyboard order, where a refused run puts the
// focus, runs that succeed and fail, the success box with the check of the file and the list of
// its findings, and a start without a database.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/session.h"
#include "app/tests/shop.h"
#include "app/window/busy_overlay.h"
#include "app/window/date_edit.h"
#include "app/window/findings_list.h"
#include "app/window/main_window.h"
#include "app/window/message_box.h"
#include "app/window/startup.h"
#include "extraction/firebird/client.h"
#include "writer/verification/checker.h"
#include "writer/verification/report.h"

namespace app {
namespace {

using sintegra::teste::LerArquivo;
using sintegra::teste::LinhasCrLf;
using sintegra::teste::PastaTemporaria;

// What a box would have shown, and how the window stood at that moment.
struct Caixa {
  TipoCaixa tipo;
  QString titulo;
  QString texto;
  bool com_sobreposicao = false;  // the busy overlay was still up
  QString etapa;                  // the step the overlay showed
  QString detalhes;
  QUrl pasta;
  bool ver_problemas = false;
};

class MensageiroGravador : public Mensageiro {
 public:
  RespostaDaCaixa Mostrar(QWidget* dono, const CaixaDeMensagem& mostrada) override {
    Caixa caixa{mostrada.tipo, mostrada.titulo,   mostrada.texto, false,
                QString(),     mostrada.detalhes, mostrada.pasta, mostrada.ver_problemas};
    if (auto* janela = qobject_cast<JanelaPrincipal*>(dono); janela && janela->Sobreposicao()) {
      caixa.com_sobreposicao = true;
      caixa.etapa = janela->Sobreposicao()->Etapa();
    }
    caixas.push_back(caixa);
    // The user presses "Ver problemas" when asked to and the box offers it.
    return mostrada.ver_problemas && ver_problemas ? RespostaDaCaixa::VerProblemas
                                                   : RespostaDaCaixa::Ok;
  }
  std::vector<Caixa> caixas;
  bool ver_problemas = false;
};

// The window on its own session, shown and active as the user finds it.
class Janela {
 public:
  Janela(const std::string& ini, std::filesystem::path saida)
      : sessao_(ini), janela_(sessao_, mensageiro_, std::move(saida)) {
    Mostrar();
  }
  void Mostrar() {
    janela_.show();
    janela_.activateWindow();
    if (!QTest::qWaitForWindowActive(&janela_)) qWarning("a janela não ficou ativa");
  }
  JanelaPrincipal* operator->() { return &janela_; }
  JanelaPrincipal& operator*() { return janela_; }
  const std::vector<Caixa>& Caixas() const { return mensageiro_.caixas; }
  void VerProblemas() { mensageiro_.ver_problemas = true; }

  // The controls, found by their object names as an accessibility tool finds them.
  template <typename Tipo>
  Tipo* Controle(const char* nome) {
    auto* controle = janela_.findChild<Tipo*>(QLatin1String(nome));
    if (controle == nullptr) qFatal("a janela não tem o controle %s", nome);
    return controle;
  }
  QComboBox* Convenio() { return Controle<QComboBox>("convenio"); }
  QComboBox* Natureza() { return Controle<QComboBox>("natureza"); }
  QComboBox* Finalidade() { return Controle<QComboBox>("finalidade"); }
  QLineEdit* Responsavel() { return Controle<QLineEdit>("responsavel"); }
  QLineEdit* Empresa() { return Controle<QLineEdit>("empresa"); }
  CampoData* DataInicial() { return Controle<CampoData>("data_inicial"); }
  CampoData* DataFinal() { return Controle<CampoData>("data_final"); }
  QComboBox* ValorInventario() { return Controle<QComboBox>("valor_do_inventario"); }
  CampoData* DataDoInventario() { return Controle<CampoData>("data_do_inventario"); }
  QComboBox* Posse() { return Controle<QComboBox>("posse"); }
  QListWidget* Grupos() { return Controle<QListWidget>("grupos_de_registros"); }
  QPushButton* BotaoGerar() { return Controle<QPushButton>("gerar"); }

 private:
  Sessao sessao_;
  MensageiroGravador mensageiro_;
  JanelaPrincipal janela_;
};

// Replaces what a field holds by typing, as a user does (the date fields place the slashes).
void Digitar(QLineEdit* campo, const QString& texto) {
  campo->setFocus();
  campo->selectAll();
  QTest::keyClick(campo, Qt::Key_Delete);
  campo->home(false);
  QTest::keyClicks(campo, texto);
}

// Presses "Gerar"; when a run starts, waits for its end.
bool Gerar(Janela& janela) {
  QSignalSpy fim(&*janela, &JanelaPrincipal::GeracaoConcluida);
  QTest::mouseClick(janela.BotaoGerar(), Qt::LeftButton);
  return !janela->Executando() || fim.wait(60000);
}

void TicarPeloTeclado(QListWidget* lista, int linha) {
  lista->setFocus();
  lista->setCurrentRow(linha);
  QTest::keyClick(lista, Qt::Key_Space);
}

QStringList Itens(const QComboBox* combo) {
  QStringList itens;
  for (int i = 0; i < combo->count(); ++i)
    itens << combo->itemText(i);
  return itens;
}

bool Marcado(const QListWidget* lista, int linha) {
  return lista->item(linha)->checkState() == Qt::Checked;
}

std::vector<std::string> Tipos(const std::string& arquivo) {
  std::vector<std::string> tipos;
  for (const auto& linha : LinhasCrLf(LerArquivo(arquivo)))
    tipos.push_back(linha.substr(0, 2));
  return tipos;
}

// How many lines of each type, in the order of the file.
std::vector<std::pair<std::string, int>> Contagem(const std::vector<std::string>& tipos) {
  std::vector<std::pair<std::string, int>> contagem;
  for (const std::string& tipo : tipos) {
    if (contagem.empty() || contagem.back().first != tipo) contagem.emplace_back(tipo, 0);
    ++contagem.back().second;
  }
  return contagem;
}

// What the success box tells below "Geração concluída" of the file written at `arquivo`.
QString DetalhesEsperados(const std::string& arquivo) {
  QString por_registro;
  for (const auto& [tipo, quantas] : Contagem(Tipos(arquivo))) {
    por_registro += (por_registro.isEmpty() ? "" : ", ") + QString::fromStdString(tipo) + ": " +
                    QString::number(quantas);
  }
  const auto verificacao = sintegra::VerificarArquivo(arquivo);
  return "Arquivo: " + QString::fromStdString(arquivo) + "\nLinhas por registro: " + por_registro +
         " (total " + QString::number(verificacao.linhas) + ")\nVerificação do arquivo: " +
         QString::fromStdString(sintegra::ResumoDaVerificacao(verificacao));
}

// The rows of a column as the list shows them now.
QStringList Coluna(const QTableView* tabela, int coluna) {
  QStringList valores;
  for (int i = 0; i < tabela->model()->rowCount(); ++i)
    valores << tabela->model()->index(i, coluna).data().toString();
  return valores;
}

const QString kInventarioSemData = QStringLiteral("Preencha o campo de data do inventário!");
const QString kPrefixoErro = QStringLiteral("Erro ao gerar arquivo do sintegra!\nErro: ");

// Receives the URLs the program asks the desktop to open, in place of the file manager.
class Desktop : public QObject {
  Q_OBJECT

 public:
  Desktop() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Abrir"); }
  ~Desktop() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QList<QUrl> abertas;

 public slots:
  void Abrir(const QUrl& url) { abertas << url; }
};

// Runs `acao` on the message box once it is up (QMessageBox::exec does not return before).
template <typename Acao>
void NaCaixa(Acao acao) {
  QTimer::singleShot(0, [acao] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (caixa == nullptr) qFatal("nenhuma caixa de mensagem aberta");
    acao(caixa);
  });
}

}  // namespace

class JanelaTeste : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { loja_ = std::make_unique<fixture::Loja>(); }
  void cleanupTestCase() { loja_.reset(); }

  void PrimeiroInicio();
  void CadaItemLevaSeuCodigo();
  void ControlesCabemNaJanela();
  void OrdemDoTeclado();
  void GuardaDoInventario();
  void CalendarioDoCampoDeData();
  void EscFechaDeQualquerControle();
  void RecusaMostraACaixaEPoeOFocoNoCampo();
  void GeracoesComSucessoUmaAposAOutra();
  void ArquivoSemProblemas();
  void ProblemasDoArquivo();
  void CaixaDeConclusaoNaTela();
  void ListaComAchadosDemaisESemOArquivo();
  void GeracaoQueFalha();
  void PastaDeSaidaSumiu();
  void SemConexao();
  void ProgramaEncerraAPedidoDoSistema();

 private:
  std::unique_ptr<fixture::Loja> loja_;
};

void JanelaTeste::PrimeiroInicio() {
  PastaTemporaria pasta;
  const auto saida = pasta.Caminho() / "Korvan" / "Arquivos Sintegra";
  Janela j(loja_->Ini(), saida);
  QVERIFY(std::filesystem::is_directory(saida));  // created with the window

  QCOMPARE(j->windowTitle(), QStringLiteral("Korvan Sintegra"));
  QCOMPARE(j->size(), QSize(698, 610));
  QCOMPARE(j->minimumSize(), j->maximumSize());
  QVERIFY(j->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QVERIFY(!j->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!j->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

  // The captions of the group boxes and of the fields, in the order the window shows them.
  QStringList grupos_visiveis;
  for (const QGroupBox* grupo : j->findChildren<QGroupBox*>())
    grupos_visiveis << grupo->title();
  QCOMPARE(grupos_visiveis, QStringList({" Cabeçalho do Arquivo ", " Dados Complementares ",
                                         " Período ", "Inventario", " Gerar registros "}));
  QStringList rotulos;
  for (const QLabel* rotulo : j->findChildren<QLabel*>()) {
    if (!rotulo->text().isEmpty()) rotulos << rotulo->text();
  }
  QCOMPARE(rotulos, QStringList({"Convênio:", "Finalidade:", "Natureza das Operações:",
                                 "Responsável:", "Empresa Contribuinte:", "Data Inicial:",
                                 "Data Final:", "Valor do Inventário por:", "Data do Inventário:",
                                 "Propriedade das Mercadorias:"}));

  const struct {
    QComboBox* combo;
    QStringList itens;
    int selecionado;
  } combos[] = {
      {j.Convenio(),
       {"1 - Convênio 57/95 Versão 31/99 Alt. 30/02",
        "2 - Convênio 57/95 Versão 69/02 Alt. 142/02  ", "3 - Convênio 57/95 Alt. 76/03"},
       2},
      {j.Finalidade(),
       {"1 - Normal", "2 - Retificação Total de Arquivo", "5 - Desfazimento de Arquivo"},
       0},
      {j.Natureza(),
       {"1 - Interestaduais - Somente operações sujeitas ao regime de Substituição Tributária",
        "2 - Interestaduais - Operações com ou sem Substituição Tributária",
        "3 - Totalidade das operações do informante"},
       2},
      {j.ValorInventario(),
       {"0 - Preço de Venda", "1 - Custo Médio", "2 - Custo Unitário", "3 - Custo Contábil",
        "4 - Última Compra"},
       0},
      {j.Posse(),
       {"1 - Mercadorias de propriedade do informante e em seu poder",
        "2 - Mercadorias de propriedade do informante em poder de terceiros",
        "3 - Mercadorias de propriedade de terceiros em poder do informante"},
       0},
  };
  for (const auto& c : combos) {
    QCOMPARE(Itens(c.combo), c.itens);
    QCOMPARE(c.combo->currentIndex(), c.selecionado);
  }

  const QStringList grupos{"Gerar 50",
                           "Gerar 51",
                           "Gerar 53",
                           "Gerar 54",
                           "Gerar 55",
                           "Gerar 60M",
                           "Gerar 60A",
                           "Gerar 60I",
                           "Gerar 60D",
                           "Gerar 60R",
                           "Gerar 61(NFC-e)",
                           "Gerar 61R(NFC-e)",
                           "Gerar 74(Inventário)"};
  QCOMPARE(j.Grupos()->count(), grupos.size());
  for (int i = 0; i < grupos.size(); ++i) {
    QCOMPARE(j.Grupos()->item(i)->text(), grupos[i]);
    QCOMPARE(Marcado(j.Grupos(), i), i == 0 || i == 3);
  }

  const QDate hoje = QDate::currentDate();
  QCOMPARE(j.DataInicial()->Texto(), "01/" + hoje.toString("MM/yyyy"));
  QCOMPARE(j.DataFinal()->Texto(), hoje.toString("dd/MM/yyyy"));
  QCOMPARE(j.DataDoInventario()->Texto(), QString());

  QCOMPARE(j.Responsavel()->text(), QStringLiteral("José da Conceição"));
  QVERIFY(j.Responsavel()->isEnabled() && !j.Responsavel()->isReadOnly());
  QVERIFY(j.Responsavel()->font().bold());
  QCOMPARE(j.Empresa()->text(), QStringLiteral("Mercantil Ipê Amarelo Ltda"));
  QVERIFY(!j.Empresa()->isEnabled());
  QCOMPARE(j.BotaoGerar()->text(), QStringLiteral("&Gerar"));

  // The run the controls describe as they stand.
  const CamposDaGeracao p = j->Campos();
  QVERIFY(p.Convenio == CodigoConvenio::Alteracao7603);
  QVERIFY(p.Natureza == CodigoNatureza::Totalidade);
  QVERIFY(p.Finalidade == CodigoFinalidade::Normal);
  QVERIFY(p.ValorInventario == ValorDoInventario::PrecoDeVenda);
  QVERIFY(p.Posse == PosseDasMercadorias::DoInformanteEmSeuPoder);
  QVERIFY(p.Grupos == ConjuntoDeGrupos({Grupo::R50, Grupo::R54}));
  QCOMPARE(p.Responsavel, "José da Conceição");

  // The narrow ownership combo tells its whole item in its tooltip.
  QCOMPARE(j.Posse()->toolTip(), combos[4].itens[0]);
  j.Posse()->setFocus();
  QTest::keyClick(j.Posse(), Qt::Key_Down);
  QTest::keyClick(j.Posse(), Qt::Key_Down);
  QCOMPARE(j.Posse()->toolTip(), combos[4].itens[2]);
  QVERIFY(j->Campos().Posse == PosseDasMercadorias::DeTerceirosEmPoderDoInformante);

  // Minimising is undone at once.
  j->showMinimized();
  QVERIFY(!j->isMinimized());
  QVERIFY(j->isVisible());
  QVERIFY(j.Caixas().empty());
}

void JanelaTeste::CadaItemLevaSeuCodigo() {
  // Whatever item is chosen, the run gets the code its text begins with; whatever item is
  // ticked, the run gets the group its text names.
  PastaTemporaria pasta;
  Janela j(loja_->Ini(), pasta.Caminho());
  const struct {
    QComboBox* combo;
    char (*codigo)(const CamposDaGeracao&);
  } combos[] = {
      {j.Convenio(), [](const CamposDaGeracao& c) { return static_cast<char>(c.Convenio); }},
      {j.Natureza(), [](const CamposDaGeracao& c) { return static_cast<char>(c.Natureza); }},
      {j.Finalidade(), [](const CamposDaGeracao& c) { return static_cast<char>(c.Finalidade); }},
      {j.ValorInventario(),
       [](const CamposDaGeracao& c) { return static_cast<char>(c.ValorInventario); }},
      {j.Posse(), [](const CamposDaGeracao& c) { return static_cast<char>(c.Posse); }},
  };
  for (const auto& c : combos) {
    for (int i = 0; i < c.combo->count(); ++i) {
      c.combo->setCurrentIndex(i);
      QCOMPARE(QChar::fromLatin1(c.codigo(j->Campos())), c.combo->itemText(i).front());
    }
  }

  j.DataDoInventario()->setText("31/12/2023");  // so that the inventory can be ticked
  QListWidget* lista = j.Grupos();
  for (const GrupoDeRegistros& registros : GruposDeRegistros()) {
    const QString texto =
        QString::fromUtf8(registros.texto.data(), static_cast<qsizetype>(registros.texto.size()));
    for (int i = 0; i < lista->count(); ++i)
      lista->item(i)->setCheckState(lista->item(i)->text() == texto ? Qt::Checked : Qt::Unchecked);
    QVERIFY2(j->Campos().Grupos == ConjuntoDeGrupos({registros.grupo}), qPrintable(texto));
  }
  QVERIFY(j.Caixas().empty());
}

void JanelaTeste::ControlesCabemNaJanela() {
  // Drawn with whatever font stands in for Tahoma here: no control leaves its group or the
  // window, no two controls of a group cover each other, and every item of the check list is
  // read whole in its column.
  PastaTemporaria pasta;
  Janela j(loja_->Ini(), pasta.Caminho());
  const auto controles = j->findChildren<QWidget*>();
  auto e_controle = [](const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QListWidget*>(w) ||
           qobject_cast<const QPushButton*>(w) || qobject_cast<const QGroupBox*>(w);
  };
  for (const QWidget* w : controles) {
    if (!e_controle(w) || w->isWindow() || !w->isVisibleTo(&*j)) continue;
    const QString nome =
        w->objectName() + " " + w->metaObject()->className() + " " +
        (qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->text() : QString());
    QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(nome));
    if (qobject_cast<const QGroupBox*>(w)) continue;
    for (const QWidget* outro : controles) {
      if (outro == w || outro->parentWidget() != w->parentWidget() || !e_controle(outro) ||
          qobject_cast<const QGroupBox*>(outro) || !outro->isVisibleTo(&*j)) {
        continue;
      }
      QVERIFY2(!w->geometry().intersects(outro->geometry()), qPrintable(nome));
    }
  }

  QListWidget* lista = j.Grupos();
  const QStyle* estilo = lista->style();
  const int marca = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, lista) +
                    estilo->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, lista) +
                    2 * (estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
  const QFontMetrics medidas(lista->font());
  for (int i = 0; i < lista->count(); ++i) {
    const QListWidgetItem* item = lista->item(i);
    const QRect area = lista->visualItemRect(item);
    QVERIFY2(lista->viewport()->rect().contains(area), qPrintable(item->text()));
    QVERIFY2(medidas.horizontalAdvance(item->text()) + marca <= area.width(),
             qPrintable(item->text()));
  }
  // Four columns: the first item of each starts a quarter of the list further right.
  const int coluna =
      lista->visualItemRect(lista->item(4)).left() - lista->visualItemRect(lista->item(0)).left();
  QVERIFY(coluna > 0);
  QCOMPARE(lista->visualItemRect(lista->item(12)).left(), 3 * coluna);
}

void JanelaTeste::OrdemDoTeclado() {
  PastaTemporaria pasta;
  Janela j(loja_->Ini(), pasta.Caminho());
  QCOMPARE(QApplication::focusWidget(), j.Convenio());
  // The company name is shown, not edited: the keyboard passes it by.
  const QWidget* ordem[] = {j.Natureza(),         j.Finalidade(),  j.DataInicial(),
                            j.DataFinal(),        j.Posse(),       j.ValorInventario(),
                            j.DataDoInventario(), j.Responsavel(), j.Grupos(),
                            j.BotaoGerar(),       j.Convenio()};
  for (const QWidget* proximo : ordem) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), proximo);
  }
}

void JanelaTeste::GuardaDoInventario() {
  PastaTemporaria pasta;
  Janela j(loja_->Ini(), pasta.Caminho());
  QListWidget* lista = j.Grupos();
  constexpr int k74 = 12;

  // Ticked without an inventory date: told why, and the tick is taken back.
  TicarPeloTeclado(lista, k74);
  QCOMPARE(j.Caixas().size(), 1u);
  QCOMPARE(j.Caixas()[0].tipo, TipoCaixa::Simples);
  QCOMPARE(j.Caixas()[0].titulo, QStringLiteral("Korvan Sintegra"));
  QCOMPARE(j.Caixas()[0].texto, kInventarioSemData);
  QVERIFY(!Marcado(lista, k74));

  // With a date the tick stays.
  Digitar(j.DataDoInventario(), "31122023");
  QCOMPARE(j.DataDoInventario()->Texto(), QStringLiteral("31/12/2023"));
  TicarPeloTeclado(lista, k74);
  QVERIFY(Marcado(lista, k74));
  QCOMPARE(j.Caixas().size(), 1u);

  // The date cleared afterwards: the next click on any item takes the tick back.
  Digitar(j.DataDoInventario(), "");
  QCOMPARE(j.DataDoInventario()->Texto(), QString());
  const QRect item51 = lista->visualItemRect(lista->item(1));
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, item51.center());
  QCOMPARE(j.Caixas().size(), 2u);
  QCOMPARE(j.Caixas()[1].texto, kInventarioSemData);
  QVERIFY(!Marcado(lista, k74));
}

void JanelaTeste::CalendarioDoCampoDeData() {
  PastaTemporaria pasta;
  Janela j(loja_->Ini(), pasta.Caminho());
  j.DataInicial()->setText("01/02/2024");
  struct {
    QDate aberto_em;
    QLocale::Language idioma = QLocale::AnyLanguage;
  } visto;
  // The calendar drops down in its own loop: it is read and answered from inside that loop.
  auto escolher = [&visto](QDate dia) {
    QCalendarWidget* calendario = nullptr;
    if (QWidget* popup = QApplication::activePopupWidget()) {
      calendario = popup->findChild<QCalendarWidget*>();
      if (calendario == nullptr) popup->close();
    }
    if (calendario == nullptr) return;
    visto.aberto_em = calendario->selectedDate();
    visto.idioma = calendario->locale().language();
    calendario->setSelectedDate(dia);
    QTest::keyClick(calendario->findChild<QTableView*>(), Qt::Key_Return);
  };

  // Alt+Down opens it on the field's date; the day chosen is written in the field.
  QTimer::singleShot(0, [&] { escolher(QDate(2024, 2, 10)); });
  j.DataInicial()->setFocus();
  QTest::keyClick(j.DataInicial(), Qt::Key_Down, Qt::AltModifier);
  QCOMPARE(visto.aberto_em, QDate(2024, 2, 1));
  QCOMPARE(visto.idioma, QLocale::Portuguese);
  QCOMPARE(j.DataInicial()->Texto(), QStringLiteral("10/02/2024"));

  // The empty inventory date opens on today, from the icon as from F4.
  QTimer::singleShot(0, [&] { escolher(QDate(2023, 12, 31)); });
  j.DataDoInventario()->BotaoCalendario()->trigger();
  QCOMPARE(visto.aberto_em, QDate::currentDate());
  QCOMPARE(j.DataDoInventario()->Texto(), QStringLiteral("31/12/2023"));
  QCOMPARE(j->focusWidget(), j.DataDoInventario());
}

void JanelaTeste::EscFechaDeQualquerControle() {
  PastaTemporaria pasta;
  Janela j(loja_->Ini(), pasta.Caminho());
  for (QWidget* controle :
       std::initializer_list<QWidget*>{j.Convenio(), j.DataInicial(), j.DataDoInventario(),
                                       j.Responsavel(), j.Grupos(), j.BotaoGerar()}) {
    if (!j->isVisible()) j.Mostrar();
    controle->setFocus();
    QTest::keyClick(controle, Qt::Key_Escape);
    QVERIFY2(!j->isVisible(), controle->metaObject()->className());
  }
}

void JanelaTeste::RecusaMostraACaixaEPoeOFocoNoCampo() {
  // Which refusal each field gets is the checks' own business; the window shows the refusal's
  // box with its caption and icon, puts the focus on the field to correct, and starts nothing.
  PastaTemporaria pasta;
  Janela j(loja_->Ini(), pasta.Caminho());
  const struct Caso {
    const char* nome;
    QString responsavel, inicio, fim, inventario;
    bool inventario_marcado;
    int posse;
    QString mensagem;
    TipoCaixa tipo;
    QString titulo;
    QWidget* foco;
  } casos[] = {
      {"sem responsável", "", "01/02/2024", "29/02/2024", "", false, 0,
       "Informe o nome do responsável", TipoCaixa::Informacao, "Informação", j.Responsavel()},
      {"início que não existe", "Maria", "31/02/2024", "29/02/2024", "", false, 0,
       "Intervalo de datas inválido.", TipoCaixa::Erro, "Erro", j.DataInicial()},
      {"início depois do fim", "Maria", "01/03/2024", "29/02/2024", "", false, 0,
       "Data Final não pode ser menor que a inicial", TipoCaixa::Erro, "Erro", j.DataFinal()},
      // The guard of the list let the tick stand while there was a date.
      {"inventário marcado e a data apagada depois", "Maria", "01/02/2024", "29/02/2024", "", true,
       0, kInventarioSemData, TipoCaixa::Informacao, "Informação", j.DataDoInventario()},
      {"inventário de terceiros", "Maria", "01/02/2024", "29/02/2024", "31/12/2023", true, 2,
       QString::fromUtf8(kMensagemPosseNaoSuportada), TipoCaixa::Erro, "Erro", j.Posse()},
  };
  for (const Caso& c : casos) {
    j.Responsavel()->setText(c.responsavel);
    j.DataInicial()->setText(c.inicio);
    j.DataFinal()->setText(c.fim);
    j.Posse()->setCurrentIndex(c.posse);
    j.Grupos()->item(12)->setCheckState(Qt::Unchecked);
    j.DataDoInventario()->setText(c.inventario_marcado ? QStringLiteral("31/12/2023") : QString());
    if (c.inventario_marcado) TicarPeloTeclado(j.Grupos(), 12);
    j.DataDoInventario()->setText(c.inventario);
    j.BotaoGerar()->setFocus();
    const size_t antes = j.Caixas().size();

    QVERIFY2(Gerar(j), c.nome);
    QVERIFY2(j.Caixas().size() == antes + 1, c.nome);
    const Caixa& caixa = j.Caixas().back();
    QVERIFY2(caixa.texto == c.mensagem, qPrintable(QString(c.nome) + ": " + caixa.texto));
    QVERIFY2(caixa.tipo == c.tipo, c.nome);
    QVERIFY2(caixa.titulo == c.titulo, c.nome);
    QVERIFY2(QApplication::focusWidget() == c.foco, c.nome);
    QVERIFY2(!caixa.com_sobreposicao && !j->Executando(), c.nome);
  }
  QVERIFY(std::filesystem::is_empty(pasta.Caminho()));
}

void JanelaTeste::GeracoesComSucessoUmaAposAOutra() {
  PastaTemporaria pasta;
  const auto saida = pasta.Caminho() / "Arquivos Sintegra";
  Janela j(loja_->Ini(), saida);
  Digitar(j.DataInicial(), "01022024");
  Digitar(j.DataFinal(), "29022024");
  Digitar(j.Responsavel(), "Maria Digitada");
  const std::string arquivo = (saida / "Sintegra_01022024_29022024.txt").string();

  QSignalSpy fim(&*j, &JanelaPrincipal::GeracaoConcluida);
  QTest::mouseClick(j.BotaoGerar(), Qt::LeftButton);
  // While the run works: the window is covered and takes no input, and cannot be closed.
  QVERIFY(j->Executando());
  QVERIFY(!j->isEnabled());
  const SobreposicaoDeEspera* sobreposicao = j->Sobreposicao();
  QCOMPARE(sobreposicao->Mensagem(), QStringLiteral("Aguarde . . ."));
  QVERIFY(sobreposicao->isVisible());
  QCOMPARE(sobreposicao->geometry(), j->rect());
  QVERIFY(!j->close());
  QVERIFY(fim.wait(60000));

  QCOMPARE(j.Caixas().size(), 1u);
  QCOMPARE(j.Caixas()[0].tipo, TipoCaixa::Informacao);
  QCOMPARE(j.Caixas()[0].titulo, QStringLiteral("Informação"));
  QCOMPARE(j.Caixas()[0].texto, QStringLiteral("Geração concluída"));
  QVERIFY(j.Caixas()[0].com_sobreposicao);  // the box comes before the overlay goes
  // Below it: where the file is, its lines per record and the check's summary; "Ver
  // problemas" when the check found something. The user who presses OK gets no list.
  QCOMPARE(j.Caixas()[0].detalhes, DetalhesEsperados(arquivo));
  QCOMPARE(j.Caixas()[0].ver_problemas, !sintegra::VerificarArquivo(arquivo).achados.empty());
  QVERIFY(j->Problemas() == nullptr);
  QCOMPARE(j.Caixas()[0].etapa, QStringLiteral("Verificando o arquivo"));
  QVERIFY(!j->Executando() && j->isEnabled() && j->isVisible());
  QVERIFY(j->findChildren<SobreposicaoDeEspera*>().isEmpty());
  QCOMPARE(QApplication::focusWidget(), j.BotaoGerar());

  const auto linhas = LinhasCrLf(LerArquivo(arquivo));
  QVERIFY(linhas.size() > 3);
  QVERIFY(linhas[1].find("Maria Digitada") != std::string::npos);  // the name as typed
  const auto primeira = Tipos(arquivo);
  QVERIFY(std::count(primeira.begin(), primeira.end(), "54") > 0);
  // The controls stay as they were.
  QCOMPARE(j.DataInicial()->Texto(), QStringLiteral("01/02/2024"));
  QVERIFY(Marcado(j.Grupos(), 0) && Marcado(j.Grupos(), 3));

  // A second run with other groups replaces the file, with an overlay of its own.
  j.Grupos()->item(3)->setCheckState(Qt::Unchecked);
  j.Grupos()->item(4)->setCheckState(Qt::Checked);
  QVERIFY(Gerar(j));
  QCOMPARE(j.Caixas().size(), 2u);
  QCOMPARE(j.Caixas()[1].texto, QStringLiteral("Geração concluída"));
  QVERIFY(j.Caixas()[1].com_sobreposicao);
  QVERIFY(j->findChildren<SobreposicaoDeEspera*>().isEmpty() && j->Sobreposicao() == nullptr);
  const auto segunda = Tipos(arquivo);
  QCOMPARE(std::count(segunda.begin(), segunda.end(), "54"), 0);
  QVERIFY(std::count(segunda.begin(), segunda.end(), "55") > 0);
  QCOMPARE(std::distance(std::filesystem::directory_iterator(saida), {}), 1);

  // Asked to end while a run works (the desktop is closing), the window waits for the run.
  QSignalSpy terceira(&*j, &JanelaPrincipal::GeracaoConcluida);
  QTest::mouseClick(j.BotaoGerar(), Qt::LeftButton);
  j->EncerrarQuandoPuder();
  QVERIFY(j->isVisible());
  QVERIFY(terceira.wait(60000));
  QCOMPARE(j.Caixas().size(), 3u);
  QVERIFY(!j->isVisible());
}

void JanelaTeste::ArquivoSemProblemas() {
  PastaTemporaria pasta;
  const auto saida = pasta.Caminho() / "Arquivos Sintegra";
  Janela j(loja_->Ini(), saida);
  j.DataInicial()->setText("01/02/2024");
  j.DataFinal()->setText("29/02/2024");
  for (int i = 0; i < j.Grupos()->count(); ++i)
    j.Grupos()->item(i)->setCheckState(Qt::Unchecked);
  j.VerProblemas();
  QVERIFY(Gerar(j));

  const std::string arquivo = (saida / "Sintegra_01022024_29022024.txt").string();
  QCOMPARE(Tipos(arquivo), (std::vector<std::string>{"10", "11", "90"}));
  QCOMPARE(j.Caixas().size(), 1u);
  const Caixa& caixa = j.Caixas()[0];
  QCOMPARE(caixa.tipo, TipoCaixa::Informacao);
  QCOMPARE(caixa.titulo, QStringLiteral("Informação"));
  QCOMPARE(caixa.texto, QStringLiteral("Geração concluída"));
  QCOMPARE(caixa.detalhes, "Arquivo: " + QString::fromStdString(arquivo) +
                               "\nLinhas por registro: 10: 1, 11: 1, 90: 1 (total 3)"
                               "\nVerificação do arquivo: 3 linhas, 0 erros, 0 avisos");
  // The folder of the file, as a local URL the desktop opens in its file manager.
  QCOMPARE(caixa.pasta, QUrl::fromLocalFile(QString::fromStdString(saida.string())));
  QVERIFY(caixa.pasta.isLocalFile());
  // Nothing to see: no "Ver problemas", and no list even for a user who would press it.
  QVERIFY(!caixa.ver_problemas);
  QVERIFY(j->Problemas() == nullptr);
}

void JanelaTeste::ProblemasDoArquivo() {
  // The supplier's registration with a wrong check digit (an erro) and product 2 below zero at
  // the inventory date (an aviso the run adds): the file is written all the same.
  fixture::Loja loja("UPDATE ENT_DOC SET ENTDJ_INSCE = '111222330113' WHERE ENTD_ID = 10");
  Janela j(loja.Ini(), loja.Saida());
  j.DataInicial()->setText("01/02/2024");
  j.DataFinal()->setText("29/02/2024");
  Digitar(j.DataDoInventario(), "31012024");
  constexpr int k74 = 12;
  j.Grupos()->item(k74)->setCheckState(Qt::Checked);
  j.VerProblemas();
  QVERIFY(Gerar(j));

  const std::string arquivo = loja.Arquivo("Sintegra_01022024_29022024.txt");
  QVERIFY(std::filesystem::exists(arquivo));
  const auto do_arquivo = sintegra::VerificarArquivo(arquivo);
  QVERIFY(do_arquivo.erros > 0);
  QCOMPARE(j.Caixas().size(), 1u);
  const Caixa& caixa = j.Caixas()[0];
  QCOMPARE(caixa.tipo, TipoCaixa::Informacao);
  QCOMPARE(caixa.texto, QStringLiteral("Geração concluída"));
  QVERIFY(caixa.ver_problemas);
  // The check counts the run's own aviso with the file's findings.
  sintegra::Verificacao com_o_da_geracao = do_arquivo;
  ++com_o_da_geracao.avisos;
  const QString resumo = "\nVerificação do arquivo: " +
                         QString::fromStdString(sintegra::ResumoDaVerificacao(com_o_da_geracao));
  QVERIFY2(caixa.detalhes.endsWith(resumo), qPrintable(caixa.detalhes));

  // The list opens over the window, modal, the erros first, each in the order of the lines.
  ListaDeProblemas* lista = j->Problemas();
  QVERIFY(lista != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(lista));
  QVERIFY(lista->isModal() && lista->parentWidget() == &*j);
  QCOMPARE(lista->font(), j->font());
  QTableView* tabela = lista->Tabela();
  QCOMPARE(tabela->model()->rowCount(), static_cast<int>(do_arquivo.achados.size()) + 1);
  const QStringList gravidades = Coluna(tabela, ModeloDosAchados::Gravidade);
  const auto erros = static_cast<int>(gravidades.count(QStringLiteral("Erro")));
  QCOMPARE(erros, static_cast<int>(do_arquivo.erros));
  QVERIFY(std::all_of(gravidades.begin(), gravidades.begin() + erros,
                      [](const QString& g) { return g == "Erro"; }));
  QVERIFY(std::all_of(gravidades.begin() + erros, gravidades.end(),
                      [](const QString& g) { return g == "Aviso"; }));
  QVERIFY(Coluna(tabela, ModeloDosAchados::Regra).contains("CAMPO-IE"));
  auto linhas_em_ordem = [&](int de, int ate, bool crescente) {
    const QStringList linhas = Coluna(tabela, ModeloDosAchados::Linha);
    for (int i = de + 1; i < ate; ++i) {
      const qlonglong antes = linhas[i - 1].toLongLong(), esta = linhas[i].toLongLong();
      if (crescente ? antes > esta : antes < esta) return false;
    }
    return true;
  };
  QVERIFY(linhas_em_ordem(0, erros, true));
  QVERIFY(linhas_em_ordem(erros, tabela->model()->rowCount(), true));

  // Sorted by a column header: the lines as numbers, one way and the other.
  QHeaderView* cabecalho = tabela->horizontalHeader();
  const int x_linha = cabecalho->sectionViewportPosition(ModeloDosAchados::Linha) + 5;
  QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(x_linha, 5));
  QCOMPARE(cabecalho->sortIndicatorSection(), static_cast<int>(ModeloDosAchados::Linha));
  const bool crescente = cabecalho->sortIndicatorOrder() == Qt::AscendingOrder;
  QVERIFY(linhas_em_ordem(0, tabela->model()->rowCount(), crescente));
  QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(x_linha, 5));
  QVERIFY(linhas_em_ordem(0, tabela->model()->rowCount(), !crescente));

  // Only the avisos.
  auto* gravidade = lista->findChild<QComboBox*>("gravidade_mostrada");
  gravidade->setCurrentIndex(gravidade->findText(QStringLiteral("Só avisos")));
  QCOMPARE(tabela->model()->rowCount(), static_cast<int>(do_arquivo.avisos) + 1);
  QVERIFY(!Coluna(tabela, ModeloDosAchados::Gravidade).contains("Erro"));

  // The stock below zero selected by the keyboard: its line shown field by field, the field it
  // points at marked.
  const int negativo = static_cast<int>(
      Coluna(tabela, ModeloDosAchados::Regra).indexOf(QStringLiteral("GER-ESTOQUE-NEGATIVO")));
  QVERIFY(negativo >= 0);
  tabela->setFocus();
  tabela->setCurrentIndex(tabela->model()->index(0, 0));
  for (int i = 0; i < negativo; ++i)
    QTest::keyClick(tabela, Qt::Key_Down);
  const qlonglong linha_74 =
      tabela->model()->index(negativo, ModeloDosAchados::Linha).data().toLongLong();
  const auto linhas = LinhasCrLf(LerArquivo(arquivo));
  QVERIFY(linhas[static_cast<std::size_t>(linha_74 - 1)].starts_with("74"));
  const QString mensagem =
      tabela->model()->index(negativo, ModeloDosAchados::Mensagem).data().toString();
  QVERIFY(mensagem.startsWith(QStringLiteral("Linha %1, registro 74, Quantidade").arg(linha_74)));
  QVERIFY(mensagem.endsWith(QStringLiteral("(produto 2).")));
  QCOMPARE(lista->findChild<QLabel*>("linha_do_achado")->text(), mensagem);
  QTableWidget* campos = lista->Campos();
  QStringList nomes;
  for (int i = 0; i < campos->rowCount(); ++i)
    nomes << campos->item(i, 0)->text();
  QCOMPARE(nomes.first(), QStringLiteral("Tipo"));
  const auto quantidade = static_cast<int>(nomes.indexOf(QStringLiteral("Quantidade")));
  QVERIFY(quantidade > 0);
  QCOMPARE(campos->item(quantidade, 1)->text(), QStringLiteral("25 a 37"));
  QCOMPARE(campos->item(quantidade, 2)->text(), QString(13, '0'));
  QCOMPARE(campos->currentRow(), quantidade);
  QVERIFY(campos->item(quantidade, 0)->font().bold());
  QCOMPARE(campos->item(0, 2)->text(), QStringLiteral("74"));

  // Escape closes the list, and the window takes the keyboard again.
  QTest::keyClick(tabela, Qt::Key_Escape);
  QTRY_VERIFY(j->Problemas() == nullptr);
  QVERIFY(j->isEnabled() && j->isVisible());
}

void JanelaTeste::ListaComAchadosDemaisESemOArquivo() {
  // Three lines of no known type and nothing else, checked keeping one finding per rule.
  PastaTemporaria pasta;
  const std::string arquivo = pasta.Arquivo("estranho.txt");
  sintegra::teste::GravarArquivo(arquivo, "XX linha um\r\nXX linha dois\r\nXX linha tres\r\n");
  sintegra::OpcoesVerificacao opcoes;
  opcoes.achados_por_regra = 1;
  auto verificacao =
      std::make_shared<const sintegra::Verificacao>(sintegra::VerificarArquivo(arquivo, opcoes));
  QVERIFY(verificacao->erros > static_cast<std::int64_t>(verificacao->achados.size()));

  QWidget dono;
  auto mostrar = [](const ListaDeProblemas& lista, int linha) {
    lista.Tabela()->setCurrentIndex(lista.Tabela()->model()->index(linha, 0));
    return lista.findChild<QLabel*>("linha_do_achado")->text();
  };
  {
    ListaDeProblemas lista(verificacao, arquivo, &dono);
    // The list says it holds only part of what was found.
    const QString resumo = lista.findChild<QLabel*>("resumo_da_verificacao")->text();
    QVERIFY2(resumo.startsWith(QStringLiteral("estranho.txt: 3 linhas, ")), qPrintable(resumo));
    QVERIFY2(
        resumo.contains(QStringLiteral("A lista traz %1 deles").arg(verificacao->achados.size())),
        qPrintable(resumo));
    // A line of no known type: its sentence, and the line whole as one field.
    QCOMPARE(mostrar(lista, 0),
             lista.Tabela()->model()->index(0, ModeloDosAchados::Mensagem).data().toString());
    QCOMPARE(lista.Campos()->rowCount(), 1);
    QVERIFY(lista.Campos()->item(0, 2)->text().startsWith(QStringLiteral("XX linha")));
  }
  // The file gone before the list opens: the list opens all the same and says why the line is
  // missing.
  std::filesystem::remove(arquivo);
  {
    ListaDeProblemas lista(verificacao, arquivo, &dono);
    const QString texto = mostrar(lista, 0);
    QVERIFY2(texto.contains(QStringLiteral("não pôde ser lida do arquivo")), qPrintable(texto));
    QVERIFY2(texto.contains(QString::fromStdString(arquivo)), qPrintable(texto));
    QCOMPARE(lista.Campos()->rowCount(), 0);
  }
  // An empty file: findings about the file as a whole, which point at no line.
  const std::string vazio = pasta.Arquivo("vazio.txt");
  sintegra::teste::GravarArquivo(vazio, "");
  ListaDeProblemas lista(
      std::make_shared<const sintegra::Verificacao>(sintegra::VerificarArquivo(vazio)), vazio,
      &dono);
  QVERIFY(lista.Tabela()->model()->rowCount() > 0);
  QCOMPARE(lista.Tabela()->model()->index(0, ModeloDosAchados::Linha).data().toString(), QString());
  QCOMPARE(mostrar(lista, 0),
           lista.Tabela()->model()->index(0, ModeloDosAchados::Mensagem).data().toString());
  QCOMPARE(lista.Campos()->rowCount(), 0);
}

void JanelaTeste::CaixaDeConclusaoNaTela() {
  // The real box: "Abrir pasta" hands the folder to the desktop and leaves the box up, "Ver
  // problemas" closes it with its answer, Escape is OK.
  Desktop desktop;
  QWidget dono;
  dono.show();
  CaixaDeMensagem mostrada{TipoCaixa::Informacao, QStringLiteral("Informação"),
                           QStringLiteral("Geração concluída")};
  mostrada.detalhes = QStringLiteral("Verificação do arquivo: 3 linhas, 1 erro, 0 avisos");
  mostrada.pasta = QUrl::fromLocalFile(QStringLiteral("/tmp/Arquivos Sintegra"));
  mostrada.ver_problemas = true;
  bool visivel_apos_abrir = false;
  QString texto, detalhes;
  NaCaixa([&](QMessageBox* caixa) {
    texto = caixa->text();
    detalhes = caixa->informativeText();
    caixa->findChild<QPushButton*>("abrir_pasta")->click();
    visivel_apos_abrir = caixa->isVisible();
    caixa->findChild<QPushButton*>("ver_problemas")->click();
  });
  MensageiroQt mensageiro;
  QCOMPARE(mensageiro.Mostrar(&dono, mostrada), RespostaDaCaixa::VerProblemas);
  QCOMPARE(texto, QStringLiteral("Geração concluída"));
  QCOMPARE(detalhes, mostrada.detalhes);
  QCOMPARE(desktop.abertas, QList<QUrl>{mostrada.pasta});
  QVERIFY(visivel_apos_abrir);

  // Without findings or folder: OK alone, which Escape presses.
  const CaixaDeMensagem simples{TipoCaixa::Informacao, QStringLiteral("Informação"),
                                QStringLiteral("Geração concluída")};
  bool sem_botoes_a_mais = false;
  NaCaixa([&](QMessageBox* caixa) {
    sem_botoes_a_mais = caixa->buttons().size() == 1;
    QTest::keyClick(caixa, Qt::Key_Escape);
  });
  QCOMPARE(mensageiro.Mostrar(&dono, simples), RespostaDaCaixa::Ok);
  QVERIFY(sem_botoes_a_mais);
}

void JanelaTeste::GeracaoQueFalha() {
  // The company's phone has one digit too many: record 11 does not fit its 126 positions.
  fixture::Loja loja(
      "UPDATE ENT_END SET ENTE_TEL1DDD = '0019', ENTE_TEL1 = '932345678' WHERE ENTE_ID = 1;");
  Janela j(loja.Ini(), loja.Saida());
  j.DataInicial()->setText("01/02/2024");
  j.DataFinal()->setText("29/02/2024");
  QVERIFY(Gerar(j));

  QCOMPARE(j.Caixas().size(), 1u);
  const Caixa& caixa = j.Caixas()[0];
  QCOMPARE(caixa.tipo, TipoCaixa::Erro);
  QCOMPARE(caixa.titulo, QStringLiteral("Erro"));
  QVERIFY2(caixa.texto.startsWith(kPrefixoErro + "Registro inválido!"), qPrintable(caixa.texto));
  QVERIFY(caixa.texto.contains("possui 127 posições."));
  QVERIFY(caixa.com_sobreposicao);
  QVERIFY(!j->Executando() && j->isEnabled());
  QVERIFY(j->findChildren<SobreposicaoDeEspera*>().isEmpty());
  QVERIFY(!std::filesystem::exists(loja.Arquivo("Sintegra_01022024_29022024.txt")));
}

void JanelaTeste::PastaDeSaidaSumiu() {
  // The run does not make the folder again: the user is told, and the next run, with the
  // folder back, writes its file as if nothing had happened.
  PastaTemporaria pasta;
  const auto saida = pasta.Caminho() / "Arquivos Sintegra";
  Janela j(loja_->Ini(), saida);
  j.DataInicial()->setText("01/01/2024");
  j.DataFinal()->setText("31/01/2024");
  std::filesystem::remove(saida);
  QVERIFY(Gerar(j));
  QCOMPARE(j.Caixas().size(), 1u);
  QCOMPARE(j.Caixas()[0].tipo, TipoCaixa::Erro);
  QVERIFY2(j.Caixas()[0].texto.startsWith(kPrefixoErro), qPrintable(j.Caixas()[0].texto));
  QVERIFY(j.Caixas()[0].texto.size() > kPrefixoErro.size());
  QVERIFY(j->Sobreposicao() == nullptr && j->isEnabled());

  std::filesystem::create_directories(saida);
  QVERIFY(Gerar(j));
  QCOMPARE(j.Caixas().size(), 2u);
  QCOMPARE(j.Caixas()[1].texto, QStringLiteral("Geração concluída"));
  QVERIFY(std::filesystem::exists(saida / "Sintegra_01012024_31012024.txt"));
}

void JanelaTeste::SemConexao() {
  PastaTemporaria pasta;
  const std::string ini = pasta.Arquivo("dbxconnections.ini");
  sintegra::teste::GravarArquivo(ini,
                                 "[KORVANEMPRESARIAL]\nDatabase=" + pasta.Arquivo("SUMIU.FDB") +
                                     "\nUser_Name=SYSDBA\nPassword=segredo-que-nao-aparece\n");
  Janela j(ini, pasta.Caminho() / "Arquivos Sintegra");

  // What start-up tells: the box the users know, the cause for support, never the password.
  Sessao sessao(ini);
  MensageiroGravador inicio;
  std::ostringstream erros;
  AvisarFalhaNoInicio(sessao, inicio, QStringLiteral("Korvan Sintegra"), erros);
  QCOMPARE(inicio.caixas.size(), 1u);
  QCOMPARE(inicio.caixas[0].tipo, TipoCaixa::Erro);
  QCOMPARE(inicio.caixas[0].titulo, QStringLiteral("Korvan Sintegra"));
  QCOMPARE(inicio.caixas[0].texto, QStringLiteral("Error Message"));
  QVERIFY2(erros.str().find("SUMIU.FDB") != std::string::npos, erros.str().c_str());
  QVERIFY(erros.str().find("segredo-que-nao-aparece") == std::string::npos);

  // The window opens empty and no name can be typed, so every run stops at its first check.
  QCOMPARE(j.Responsavel()->text(), QString());
  QCOMPARE(j.Empresa()->text(), QString());
  Digitar(j.Responsavel(), "Maria");
  QCOMPARE(j.Responsavel()->text(), QString());
  QVERIFY(Gerar(j));
  QCOMPARE(j.Caixas().size(), 1u);
  QCOMPARE(j.Caixas()[0].texto, QStringLiteral("Informe o nome do responsável"));
  QCOMPARE(j.Caixas()[0].tipo, TipoCaixa::Informacao);
  QCOMPARE(QApplication::focusWidget(), j.Responsavel());

  // A session that started well is not reported at all.
  Sessao boa(loja_->Ini());
  std::ostringstream nada;
  AvisarFalhaNoInicio(boa, inicio, QStringLiteral("Korvan Sintegra"), nada);
  QCOMPARE(inicio.caixas.size(), 1u);
  QVERIFY(nada.str().empty());
}

void JanelaTeste::ProgramaEncerraAPedidoDoSistema() {
  // The program itself, beside a dbxconnections.ini of the shop, as it is installed.
  PastaTemporaria pasta;
  const auto programa = pasta.Caminho() / "KorvanSintegra";
  std::filesystem::copy_file(std::filesystem::path(KORVAN_BIN) / "KorvanSintegra", programa);
  std::filesystem::copy_file(loja_->Ini(), pasta.Caminho() / "dbxconnections.ini");
  QProcess processo;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("QT_QPA_PLATFORM", "offscreen");
  processo.setProcessEnvironment(ambiente);
  processo.start(QString::fromStdString(programa.string()), {});
  QVERIFY(processo.waitForStarted());
  // The window exists once it has made its output folder.
  QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(pasta.Caminho() / "Arquivos Sintegra"), 30000);

  // The session ends: the window closes and the program ends well, its database closed.
  processo.terminate();
  QVERIFY2(processo.waitForFinished(20000), "o programa não terminou");
  QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
  QCOMPARE(processo.exitCode(), 0);
}

}  // namespace app

int main(int argc, char** argv) {
  // Without a screen, as the tests run everywhere.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacao(argc, argv);
  // Closing the window in a test must not end the test program.
  QApplication::setQuitOnLastWindowClosed(false);
  int resultado = 0;
  {
    app::JanelaTeste teste;
    resultado = QTest::qExec(&teste, argc, argv);
  }
  // The sessions of the tests are gone: the Firebird client goes before main returns.
  sintegra::fb::DesligarCliente();
  return resultado;
}

#include "window_test.moc"
