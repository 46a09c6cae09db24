// The list of what the check found in the file just written: one row per finding, the erros
// first, sortable by any column and filtered by severity; the line of the selected finding is
// shown below, field by field, so that the user sees what the file holds where the finding
// points.
#ifndef KORVAN_APP_WINDOW_FINDINGS_LIST_H_
#define KORVAN_APP_WINDOW_FINDINGS_LIST_H_

#include <QAbstractTableModel>
#include <QDialog>
#include <QFont>
#include <QIcon>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "writer/verification/findings.h"

class QComboBox;
class QLabel;
class QModelIndex;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;

namespace app {

// The findings as a table. The check's result is shared, not copied: a month with tens of
// thousands of findings opens at once, each cell made only when the view paints it.
class ModeloDosAchados : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Coluna { Gravidade, Linha, Registro, Campo, Regra, Mensagem, kColunas };
  // What the list sorts and filters by: the line as a number, the severity as its rank
  // (erro before aviso) and its name.
  static constexpr int kPapelDeOrdem = Qt::UserRole;
  static constexpr int kPapelDaGravidade = Qt::UserRole + 1;

  explicit ModeloDosAchados(std::shared_ptr<const sintegra::Verificacao> verificacao,
                            QObject* pai = nullptr);

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao,
                      int papel = Qt::DisplayRole) const override;

  const sintegra::Achado& Achado(int linha) const;

 private:
  std::shared_ptr<const sintegra::Verificacao> verificacao_;
  QIcon icone_erro_;
  QIcon icone_aviso_;
};

// The lines of the file that the findings point at, read once when the list opens; only
// those are kept, so that a large file is not held in memory.
class LinhasDosAchados {
 public:
  LinhasDosAchados(const std::filesystem::path& arquivo,
                   const std::vector<sintegra::Achado>& achados);

  // The bytes of line `numero` (Windows-1252), or null when it was not kept.
  const std::string* Linha(std::int64_t numero) const;
  // Why the file could not be read back; empty when it was.
  const QString& Falha() const { return falha_; }

 private:
  std::vector<std::pair<std::int64_t, std::string>> linhas_;  // by line number
  QString falha_;
};

// The window's dialog. The controls carry object names as the main window's do: "achados",
// "gravidade_mostrada", "linha_do_achado", "campos_da_linha".
class ListaDeProblemas : public QDialog {
  Q_OBJECT

 public:
  ListaDeProblemas(std::shared_ptr<const sintegra::Verificacao> verificacao,
                   const std::filesystem::path& arquivo, QWidget* pai);

  QTableView* Tabela() const { return tabela_; }
  QTableWidget* Campos() const { return campos_; }

 private:
  void MostrarLinhaDoAchado(const QModelIndex& indice);

  std::shared_ptr<const sintegra::Verificacao> verificacao_;
  LinhasDosAchados linhas_;
  ModeloDosAchados* modelo_;
  QSortFilterProxyModel* filtro_;
  QComboBox* gravidade_;
  QTableView* tabela_;
  QLabel* linha_do_achado_;
  QTableWidget* campos_;
  QFont fonte_do_conteudo_;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_FINDINGS_LIST_H_
