#pragma once
#include <QAbstractItemModel>
#include <vector>

namespace tarvin {
class ConfigPane;
struct LoggerState;
struct PaneItem;
}  // namespace tarvin

namespace tarvin::gui {

// The property grid's view of one setup pane: categories at the top, their
// items below with a caption and a value column. The pane model in the core
// stays the only keeper of items, values, kinds and read-only and hidden
// state; this only shows it and hands edits back to the pane.
class PaneItemModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Column { CaptionColumn = 0, ValueColumn = 1 };
  enum Role {
    ItemIdRole = Qt::UserRole + 1,  // 0 for a category
    KindRole,                       // ItemKind as int
    ChoicesRole,                    // QStringList
    DescriptionRole,
    HiddenRole,
    ReadOnlyRole,
  };

  PaneItemModel(ConfigPane& pane, LoggerState& state, QObject* parent = nullptr);

  // Takes the pane's values and states again. The rows stay as they are
  // unless the pane's structure was built since the last call.
  void Sync();

  bool IsCategory(const QModelIndex& index) const;
  const PaneItem* ItemAt(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // An edit brought a message for the user (refused text, short serial).
  void EditMessage(const QString& text, bool refused);
  // Values or hidden states may have changed.
  void Synced();

 private:
  // The number of items per category, as the rows were last laid out.
  std::vector<int> Shape() const;

  ConfigPane& pane_;
  LoggerState& state_;
  std::vector<int> shape_;
};

}  // namespace tarvin::gui
