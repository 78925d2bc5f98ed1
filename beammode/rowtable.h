#pragma once

// A table of rows typed by keyboard: Tab and Shift+Tab walk the cells that
// can be edited and leave the table after the last one (or before the
// first), Enter opens the current cell and commits it, Delete asks to remove
// the selected rows. A column may take one of a few words, picked from a
// list as the cell is edited.

#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <vector>

namespace beammode {

class RowTable : public QTableWidget {
    Q_OBJECT
public:
    explicit RowTable(int columns, QWidget* parent = nullptr);

    // The column takes one of the words, chosen from a list.
    void setChoices(int column, const QStringList& words);

    // The rows the user means: the selected ones, or else the current one;
    // in order, each once.
    std::vector<int> chosenRows() const;
    // Selects the rows and makes the first cell of the first one current.
    void chooseRows(const std::vector<int>& rows, int column);

    // Fits the table's height to its rows, between the rows given.
    void setVisibleRows(int fewest, int most);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool editable(int row, int column) const;

    // Gives each column the room its header and cells need and shares what
    // is left among them; past the view's width the table scrolls.
    void fitColumns();

signals:
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The next editable cell after (or before) the current one; none past
    // the table's ends.
    QModelIndex step(bool next) const;
    int heightFor(int rows) const;

    int m_fewestRows = 3;
    int m_mostRows = 8;
};

// The editor of a cell that takes one of a few words.
// The same for any table: its columns fitted to their texts, the room left
// shared out.
void fitColumns(QTableView* table, const std::vector<int>& needed);
std::vector<int> neededWidths(const QTableWidget* table);

class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChoiceDelegate(QStringList words, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList m_words;
};

} // namespace beammode
