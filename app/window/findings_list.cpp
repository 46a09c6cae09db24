/*
 * Shows the findings of one verification in a dialog. ModeloDosAchados exposes the shared
 * Verificacao's achados as six columns, and a QSortFilterProxyModel sorts them by a dedicated role
 * and filters them by severity name before the QTableView shows them. LinhasDosAchados reads the
 * checked file once, in the dialog's constructor, and keeps only the lines that findings name, in
 * ascending order. When the table's current row changes, MostrarLinhaDoAchado maps the row back to
 * the model, looks up its line and splits it into fields in the lower table, in bold where the
 * finding starts.
 */
#include "app/window/findings_list.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "writer/verification/reader.h"
#include "writer/verification/report.h"

namespace app {
namespace {

QString Texto(std::string_view texto) {
  // The size is passed explicitly, so a view that is not followed by a zero byte converts exactly.
  // The bytes are read as UTF-8.
  return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

QString GravidadeParaLer(sintegra::Gravidade gravidade) {
  return gravidade == sintegra::Gravidade::erro ? QStringLiteral("Erro") : QStringLiteral("Aviso");
}

QString Posicoes(std::size_t inicio, std::size_t fim) {
  // Gives a single number such as "7" when start and end are equal, and "7 a 12" otherwise.
  return inicio == fim ? QString::number(inicio) : QStringLiteral("%1 a %2").arg(inicio).arg(fim);
}

}  // namespace

ModeloDosAchados::ModeloDosAchados(std::shared_ptr<const sintegra::Verificacao> verificacao,
                                   QObject* pai)
    : QAbstractTableModel(pai),
      verificacao_(std::move(verificacao)),
      icone_erro_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical)),
      icone_aviso_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)) {}

int ModeloDosAchados::rowCount(const QModelIndex& pai) const {
  // A flat table: a valid parent is a cell, and cells have no children.
  return pai.isValid() ? 0 : static_cast<int>(verificacao_->achados.size());
}

int ModeloDosAchados::columnCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : kColunas;
}

const sintegra::Achado& ModeloDosAchados::Achado(int linha) const {
  // There is no bounds check here. Callers pass a row already checked against rowCount or mapped
  // back from the proxy.
  return verificacao_->achados[static_cast<std::size_t>(linha)];
}

QVariant ModeloDosAchados::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || indice.row() >= rowCount()) return {};
  const sintegra::Achado& achado = Achado(indice.row());
  const auto coluna = static_cast<Coluna>(indice.column());
  // The proxy filters on this role. It returns the severity's name for any column, and the combo
  // box matches it with an anchored pattern.
  if (papel == kPapelDaGravidade) return Texto(sintegra::NomeDaGravidade(achado.gravidade));
  if (papel == kPapelDeOrdem) {
    switch (coluna) {
      case Gravidade:
        return static_cast<int>(achado.gravidade);  // erro first
      case Linha:
        return static_cast<qlonglong>(achado.linha);
      default:
        break;
    }
    // The other columns fall through and sort by the text they display.
    papel = Qt::DisplayRole;
  }
  if (papel == Qt::DecorationRole && coluna == Gravidade) {
    return achado.gravidade == sintegra::Gravidade::erro ? icone_erro_ : icone_aviso_;
  }
  if (papel == Qt::ToolTipRole) {
    // Only a finding with a start position gets a tooltip on its field. A start of 0 means it has
    // none.
    if (coluna == Campo && achado.inicio > 0) {
      return QStringLiteral("Posições %1").arg(Posicoes(achado.inicio, achado.fim));
    }
    // A Regra cell whose finding has no regra falls through and gets no tooltip.
    if (coluna == Regra && achado.regra) return Texto(sintegra::Descrever(*achado.regra).descricao);
    if (coluna == Mensagem) return Texto(achado.mensagem);
    return {};
  }
  if (papel == Qt::TextAlignmentRole && coluna == Linha) {
    // Numbers are right-aligned so the digits of different lines line up.
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (papel != Qt::DisplayRole) return {};
  switch (coluna) {
    case Gravidade:
      return GravidadeParaLer(achado.gravidade);
    case Linha:
      // A finding about the file as a whole points at no line.
      return achado.linha > 0 ? QVariant(static_cast<qlonglong>(achado.linha)) : QVariant();
    case Registro:
      return Texto(achado.registro);
    case Campo:
      return Texto(achado.campo);
    case Regra:
      return Texto(achado.codigo);
    case Mensagem:
      return Texto(achado.mensagem);
    // kColunas is the number of columns, not a column, so it shows nothing.
    case kColunas:
      break;
  }
  return {};
}

QVariant ModeloDosAchados::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  // Vertical headers get nothing; the dialog hides them.
  if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
  switch (static_cast<Coluna>(secao)) {
    case Gravidade:
      return QStringLiteral("Gravidade");
    case Linha:
      return QStringLiteral("Linha");
    case Registro:
      return QStringLiteral("Registro");
    case Campo:
      return QStringLiteral("Campo");
    case Regra:
      return QStringLiteral("Regra");
    case Mensagem:
      return QStringLiteral("Mensagem");
    case kColunas:
      break;
  }
  return {};
}

LinhasDosAchados::LinhasDosAchados(const std::filesystem::path& arquivo,
                                   const std::vector<sintegra::Achado>& achados) {
  // The numbers are collected, sorted and deduplicated. Several findings on one line, in any
  // order, leave one ascending list, and guardar walks that list alongside the file's lines.
  std::vector<std::int64_t> numeros;
  numeros.reserve(achados.size());
  for (const sintegra::Achado& achado : achados) {
    if (achado.linha > 0) numeros.push_back(achado.linha);
  }
  std::sort(numeros.begin(), numeros.end());
  numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
  // When no finding names a line, the file is not read at all and the failure text stays empty.
  if (numeros.empty()) return;
  linhas_.reserve(numeros.size());

  auto proxima = numeros.begin();
  auto guardar = [&](const sintegra::LinhaLida& linha) {
    // Each line is compared only with the next wanted number, and the cursor moves on after each
    // match. The file is thus passed through once, whatever the number of findings.
    if (proxima != numeros.end() && *proxima == linha.numero) {
      // The bytes are copied into a string and stored with their number. linhas_ grows in the
      // list's ascending order, which the binary search in Linha depends on.
      linhas_.emplace_back(linha.numero, std::string(linha.bytes));
      ++proxima;
    }
  };
  sintegra::DivisorDeLinhas divisor(guardar);
  try {
    sintegra::LerArquivoEmPedacos(
        arquivo, [&divisor](std::string_view pedaco) { divisor.Acrescentar(pedaco); });
    divisor.Terminar();
  } catch (const std::exception& e) {
    falha_ = QString::fromUtf8(e.what());
  }
}

const std::string* LinhasDosAchados::Linha(std::int64_t numero) const {
  // A binary search on the line number, comparing only the first member of each pair.
  const auto achada =
      std::lower_bound(linhas_.begin(), linhas_.end(), numero,
                       [](const auto& linha, std::int64_t n) { return linha.first < n; });
  // Returns null for a line that was not stored: one no finding named, one past the end of the
  // file, or one cut off by a read failure.
  return achada != linhas_.end() && achada->first == numero ? &achada->second : nullptr;
}

ListaDeProblemas::ListaDeProblemas(std::shared_ptr<const sintegra::Verificacao> verificacao,
                                   const std::filesystem::path& arquivo, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowStaysOnTopHint),
      verificacao_(std::move(verificacao)),
      linhas_(arquivo, verificacao_->achados) {
  setObjectName(QStringLiteral("lista_de_problemas"));
  setWindowTitle(QStringLiteral("Problemas do arquivo"));
  // A dialog does not take its window's font by itself: it reads at the same size.
  if (pai != nullptr) setFont(pai->font());
  resize(1000, 600);

  const sintegra::Verificacao& v = *verificacao_;
  QString resumo =
      QStringLiteral("%1: %2").arg(QString::fromStdU16String(arquivo.filename().u16string()),
                                   Texto(sintegra::ResumoDaVerificacao(v)));
  const auto guardados = static_cast<std::int64_t>(v.achados.size());
  // Fewer findings stored than errors and warnings counted means some occurrences were left out of
  // the list, and the header says how many it shows.
  if (guardados < v.erros + v.avisos) {
    resumo += QStringLiteral(
                  ".\nA lista traz %1 deles: as regras que se repetem muitas vezes mostram só as "
                  "primeiras ocorrências (todas com korvan-sintegra verificar --todas).")
                  .arg(guardados);
  }
  auto* cabecalho = new QLabel(resumo);
  cabecalho->setObjectName(QStringLiteral("resumo_da_verificacao"));
  cabecalho->setWordWrap(true);
  cabecalho->setTextInteractionFlags(Qt::TextSelectableByMouse);

  modelo_ = new ModeloDosAchados(verificacao_, this);
  filtro_ = new QSortFilterProxyModel(this);
  filtro_->setSourceModel(modelo_);
  // Sorting and filtering use the model's own roles instead of the displayed text, and the filter
  // looks only at the severity column.
  filtro_->setSortRole(ModeloDosAchados::kPapelDeOrdem);
  filtro_->setFilterRole(ModeloDosAchados::kPapelDaGravidade);
  filtro_->setFilterKeyColumn(ModeloDosAchados::Gravidade);

  gravidade_ = new QComboBox;
  gravidade_->setObjectName(QStringLiteral("gravidade_mostrada"));
  gravidade_->addItem(QStringLiteral("Erros e avisos"), QString());
  gravidade_->addItem(QStringLiteral("Só erros"), QStringLiteral("erro"));
  gravidade_->addItem(QStringLiteral("Só avisos"), QStringLiteral("aviso"));
  // An empty item value clears the pattern, which shows every row. The anchors keep "erro" from
  // matching any longer name that contains it.
  connect(gravidade_, &QComboBox::currentIndexChanged, this, [this] {
    const QString gravidade = gravidade_->currentData().toString();
    filtro_->setFilterRegularExpression(
        gravidade.isEmpty() ? QRegularExpression()
                            : QRegularExpression(QStringLiteral("^%1$").arg(gravidade)));
  });
  auto* mostrar = new QLabel(QStringLiteral("&Mostrar:"));
  mostrar->setBuddy(gravidade_);

  tabela_ = new QTableView;
  tabela_->setObjectName(QStringLiteral("achados"));
  tabela_->setModel(filtro_);
  tabela_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabela_->setSelectionMode(QAbstractItemView::SingleSelection);
  tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabela_->setAlternatingRowColors(true);
  tabela_->setWordWrap(false);
  tabela_->setTextElideMode(Qt::ElideRight);
  // Rows of one height: the view never measures the rows of a long list.
  tabela_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The row height is the font's line height plus six pixels.
  tabela_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  tabela_->verticalHeader()->hide();
  QHeaderView* colunas = tabela_->horizontalHeader();
  colunas->setSectionResizeMode(QHeaderView::Interactive);
  colunas->setStretchLastSection(true);
  // Wide enough for the header and for the usual contents; the message takes the rest.
  const int letra = fontMetrics().averageCharWidth();
  // Each width is the larger of the contents estimate and the title's width plus five average
  // letters.
  auto largura = [&](ModeloDosAchados::Coluna coluna, int conteudo) {
    // The header's title with room for the sort mark.
    const QString titulo = modelo_->headerData(coluna, Qt::Horizontal).toString();
    tabela_->setColumnWidth(
        coluna, std::max(conteudo, fontMetrics().horizontalAdvance(titulo) + 5 * letra));
  };
  int codigos = 0;  // the longest code of the rules that found something
  // Widths are measured over por_regra, one entry per rule, instead of over every finding.
  for (const sintegra::OcorrenciasDaRegra& regra : v.por_regra)
    codigos = std::max(codigos, fontMetrics().horizontalAdvance(Texto(regra.codigo)));
  largura(ModeloDosAchados::Gravidade, 9 * letra + 24);  // the icon and "Aviso"
  largura(ModeloDosAchados::Linha, 8 * letra);
  largura(ModeloDosAchados::Registro, 8 * letra);
  largura(ModeloDosAchados::Campo, 32 * letra);
  // The rule column is as wide as the longest code plus four letters.
  largura(ModeloDosAchados::Regra, codigos + 4 * letra);
  tabela_->setSortingEnabled(true);
  // The erros first, each severity in the order of the lines (the sort keeps the order of
  // rows that compare equal).
  tabela_->sortByColumn(ModeloDosAchados::Gravidade, Qt::AscendingOrder);

  linha_do_achado_ = new QLabel;
  linha_do_achado_->setObjectName(QStringLiteral("linha_do_achado"));
  linha_do_achado_->setWordWrap(true);
  linha_do_achado_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Starts with no rows. MostrarLinhaDoAchado refills its three columns for each selected finding.
  campos_ = new QTableWidget(0, 3);
  campos_->setObjectName(QStringLiteral("campos_da_linha"));
  campos_->setHorizontalHeaderLabels(
      {QStringLiteral("Campo"), QStringLiteral("Posições"), QStringLiteral("Conteúdo")});
  campos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  campos_->setSelectionBehavior(QAbstractItemView::SelectRows);
  campos_->setSelectionMode(QAbstractItemView::SingleSelection);
  campos_->verticalHeader()->hide();
  campos_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  campos_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  campos_->setWordWrap(false);
  campos_->horizontalHeader()->setStretchLastSection(true);
  campos_->setColumnWidth(0, 44 * letra);
  campos_->setColumnWidth(1, 11 * letra);
  // The values in even columns, as they stand in the file, no taller than the window's text.
  fonte_do_conteudo_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The fixed-width face takes the dialog font's pixel size, so field values line up without
  // growing taller.
  fonte_do_conteudo_.setPixelSize(QFontInfo(font()).pixelSize());

  auto* baixo = new QWidget;
  auto* linhas_de_baixo = new QVBoxLayout(baixo);
  linhas_de_baixo->setContentsMargins(0, 0, 0, 0);
  linhas_de_baixo->addWidget(linha_do_achado_);
  linhas_de_baixo->addWidget(campos_, 1);
  auto* divisao = new QSplitter(Qt::Vertical);
  divisao->setChildrenCollapsible(false);
  divisao->addWidget(tabela_);
  divisao->addWidget(baixo);
  divisao->setStretchFactor(0, 3);
  divisao->setStretchFactor(1, 2);

  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close);
  botoes->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fechar"));
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* topo = new QHBoxLayout;
  topo->addWidget(cabecalho, 1);
  topo->addWidget(mostrar);
  topo->addWidget(gravidade_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(topo);
  layout->addWidget(divisao, 1);
  layout->addWidget(botoes);

  // Tab goes from the findings to the fields, then to the filter and the close button.
  setTabOrder(tabela_, campos_);
  setTabOrder(campos_, gravidade_);
  setTabOrder(gravidade_, botoes->button(QDialogButtonBox::Close));

  // Connected before the first selection, so selectRow(0) below already fills the lower pane.
  connect(tabela_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& atual) { MostrarLinhaDoAchado(atual); });
  tabela_->setFocus();
  // With an empty list nothing is selected, and the lower pane stays empty.
  if (filtro_->rowCount() > 0) tabela_->selectRow(0);
}

void ListaDeProblemas::MostrarLinhaDoAchado(const QModelIndex& indice) {
  // The fields are cleared first, so every early return leaves no rows from the previous finding.
  campos_->setRowCount(0);
  if (!indice.isValid()) {
    linha_do_achado_->clear();
    return;
  }
  // The proxy's row is mapped back to the model's, because sorting and filtering reorder the rows.
  const sintegra::Achado& achado = modelo_->Achado(filtro_->mapToSource(indice).row());
  // The whole sentence, which the list cuts short, above the line it speaks of.
  linha_do_achado_->setText(Texto(achado.mensagem));
  if (achado.linha <= 0) return;  // about the file as a whole
  const std::string* linha = linhas_.Linha(achado.linha);
  if (linha == nullptr) {
    // The message is kept, and the line number and the recorded read failure, if any, are added
    // after it.
    linha_do_achado_->setText(Texto(achado.mensagem) +
                              QStringLiteral("\nA linha %1 não pôde ser lida do arquivo. %2")
                                  .arg(achado.linha)
                                  .arg(linhas_.Falha()));
    return;
  }

  // The stored line is split into named fields with positions, which fill one row each.
  const std::vector<sintegra::CampoExibido> campos = sintegra::CamposParaExibir(*linha);
  campos_->setRowCount(static_cast<int>(campos.size()));
  int do_achado = -1;
  for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
    const sintegra::CampoExibido& campo = campos[static_cast<std::size_t>(i)];
    auto* nome = new QTableWidgetItem(Texto(campo.nome));
    auto* posicoes = new QTableWidgetItem(Posicoes(campo.inicio, campo.fim));
    auto* valor = new QTableWidgetItem(Texto(campo.valor));
    valor->setFont(fonte_do_conteudo_);
    // A field is marked when its start equals the finding's start. A finding with start 0 marks
    // none.
    const bool aponta = achado.inicio > 0 && campo.inicio == achado.inicio;
    if (aponta) {
      do_achado = i;
      for (QTableWidgetItem* item : {nome, posicoes, valor}) {
        QFont negrito = item->font();
        negrito.setBold(true);
        item->setFont(negrito);
      }
    }
    campos_->setItem(i, 0, nome);
    campos_->setItem(i, 1, posicoes);
    campos_->setItem(i, 2, valor);
  }
  // The marked field is selected and scrolled into view, so it shows even on a long line.
  if (do_achado >= 0) {
    campos_->selectRow(do_achado);
    campos_->scrollToItem(campos_->item(do_achado, 0));
  }
}

}  // namespace app
