/*
 * Tables edited by keyboard: one search through the cells in reading order decides where Tab,
 * Shift+Tab and a closing editor go next, and focus leaves the table only when that search finds
 * no further cell. Columns given a word list are edited with a combo box in place of free text.
 * Column widths come in two steps, the needs measured from header and cell texts and then the
 * spare width shared out, and a resize repeats both. The height hints follow the row count, held
 * between two limits.
 */
#include "beammode/rowtable.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <set>

namespace beammode {

RowTable::RowTable(int columns, QWidget* parent)
    : QTableWidget(0, columns, parent)
{
    // Tab is walked by focusNextPrevChild, so that it can leave the table.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RowTable::setChoices(int column, const QStringList& words)
{
    // A view does not own the delegates set on it, so the table is passed as the parent that
    // deletes this one.
    setItemDelegateForColumn(column, new ChoiceDelegate(words, this));
}

std::vector<int> RowTable::chosenRows() const
{
    // Cells are reduced to their rows, and the set sorts them and drops repeats: cells (4,0),
    // (1,2) and (4,1) give 1, 4.
    std::set<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes()) {
        rows.insert(i.row());
    }
    if (rows.empty() && currentIndex().isValid()) {
        rows.insert(currentIndex().row());
    }
    return { rows.begin(), rows.end() };
}

void RowTable::chooseRows(const std::vector<int>& rows, int column)
{
    clearSelection();
    if (rows.empty()) {
        return;
    }
    // NoUpdate moves the current cell without selecting it; the loop then adds each row that
    // exists to the selection.
    setCurrentCell(rows.front(), column, QItemSelectionModel::NoUpdate);
    for (int r : rows) {
        if (r >= 0 && r < rowCount()) {
            selectionModel()->select(model()->index(r, column), QItemSelectionModel::Select);
        }
    }
}

void RowTable::setVisibleRows(int fewest, int most)
{
    m_fewestRows = fewest;
    m_mostRows = most;
    updateGeometry();
}

int RowTable::heightFor(int rows) const
{
    const int header = horizontalHeader()->isVisible() ? horizontalHeader()->sizeHint().height() : 0;
    return header + rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth()
        + horizontalScrollBar()->sizeHint().height() / 2;
}

QSize RowTable::sizeHint() const
{
    // With the limits 3 and 8 an empty table asks for three rows and one of twenty rows for eight.
    // The lower limit must not exceed the upper one, as std::clamp requires.
    const int rows = std::clamp(rowCount(), m_fewestRows, m_mostRows);
    return { QTableWidget::sizeHint().width(), heightFor(rows) };
}

QSize RowTable::minimumSizeHint() const
{
    return { QTableWidget::minimumSizeHint().width(), heightFor(m_fewestRows) };
}

void RowTable::fitColumns()
{
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    beammode::fitColumns(this, neededWidths(this));
}

void RowTable::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    fitColumns();
}

std::vector<int> neededWidths(const QTableWidget* table)
{
    const QHeaderView* header = table->horizontalHeader();
    const int margin = table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellMargin =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 4;
    std::vector<int> needed;
    for (int c = 0; c < table->columnCount(); ++c) {
        int width = 0;
        if (const QTableWidgetItem* h = table->horizontalHeaderItem(c)) {
            // A header text may have several lines, and the widest one counts.
            for (const QString& line : h->text().split(QLatin1Char('\n'))) {
                width = std::max(width, header->fontMetrics().horizontalAdvance(line) + 2 * margin + 4);
            }
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            if (const QTableWidgetItem* it = table->item(r, c)) {
                width = std::max(width, table->fontMetrics().horizontalAdvance(it->text()) + cellMargin);
            }
        }
        needed.push_back(width);
    }
    return needed;
}

void fitColumns(QTableView* table, const std::vector<int>& needed)
{
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    const int room = table->viewport()->width();
    int sum = 0;
    int shown = 0;
    for (std::size_t c = 0; c < needed.size(); ++c) {
        if (!table->isColumnHidden(static_cast<int>(c))) {
            sum += needed[c];
            ++shown;
        }
    }
    // If three shown columns need 300 and the view has 307, spare is 2 and left is 1: the first
    // column gets 3 more, the others 2, and the view is filled exactly. Without room to spare both
    // are 0, so the columns keep their needs and the table scrolls.
    const int spare = shown > 0 && room > sum ? (room - sum) / shown : 0;
    int left = shown > 0 && room > sum ? room - sum - spare * shown : 0;
    for (std::size_t c = 0; c < needed.size(); ++c) {
        if (table->isColumnHidden(static_cast<int>(c))) {
            continue;
        }
        const int extra = left > 0 ? 1 : 0;
        left -= extra;
        header->resizeSection(static_cast<int>(c), needed[c] + spare + extra);
    }
}

bool RowTable::editable(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    // A cell that has no item yet takes its flags from the model, so an empty cell can still count
    // as editable.
    const Qt::ItemFlags flags = it ? it->flags() : model()->flags(model()->index(row, column));
    return !isColumnHidden(column) && flags.testFlag(Qt::ItemIsEnabled) && flags.testFlag(Qt::ItemIsEditable);
}

QModelIndex RowTable::step(bool next) const
{
    const int columns = columnCount();
    const QModelIndex here = currentIndex();
    // Cells are numbered row by row: with 4 columns, row 2 column 1 is 9 and the search goes on at
    // 10 or 8. Without a current cell it starts just outside the table, so that its first step
    // lands on the first or last cell.
    int at = here.isValid() ? here.row() * columns + here.column() : (next ? -1 : rowCount() * columns);
    for (;;) {
        at += next ? 1 : -1;
        if (at < 0 || at >= rowCount() * columns) {
            return {};
        }
        if (editable(at / columns, at % columns)) {
            return model()->index(at / columns, at % columns);
        }
    }
}

bool RowTable::focusNextPrevChild(bool next)
{
    // Entering from outside lands on the first (or last) cell as Qt would;
    // inside, Tab goes on to the next cell that can be edited.
    if (hasFocus()) {
        const QModelIndex to = step(next);
        if (to.isValid()) {
            setCurrentIndex(to);
            return true;
        }
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void RowTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool onward = hint == QAbstractItemDelegate::EditNextItem;
    const bool back = hint == QAbstractItemDelegate::EditPreviousItem;
    // The base class would pick and open the next cell itself on these two hints, so it gets
    // NoHint and only closes the editor.
    QTableWidget::closeEditor(editor, (onward || back) ? QAbstractItemDelegate::NoHint : hint);
    if (!onward && !back) {
        return;
    }
    const QModelIndex to = step(onward);
    if (to.isValid()) {
        setCurrentIndex(to);
        edit(to);
    } else {
        // The table takes the focus back from the closed editor first, so that the move to the
        // neighbouring widget starts from the table.
        setFocus();
        QAbstractScrollArea::focusNextPrevChild(onward);
    }
}

void RowTable::keyPressEvent(QKeyEvent* event)
{
    // While an editor is open, or with a modifier held, keys go to the base class untouched.
    if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (currentIndex().isValid() && editable(currentIndex().row(), currentIndex().column())) {
                edit(currentIndex());
                return;
            }
            break;
        case Qt::Key_Delete:
            // No row is removed here; the signal leaves that to its receiver.
            emit deleteRequested();
            return;
        default:
            break;
        }
    }
    QTableWidget::keyPressEvent(event);
}

ChoiceDelegate::ChoiceDelegate(QStringList words, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_words(std::move(words))
{
}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* box = new QComboBox(parent);
    box->addItems(m_words);
    box->setFrame(false);
    return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    // A text that is not among the words gives -1, which becomes 0: the list then opens on the
    // first word, and committing it writes that word.
    box->setCurrentIndex(std::max(0, static_cast<int>(m_words.indexOf(index.data().toString()))));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString word = static_cast<QComboBox*>(editor)->currentText();
    // An unchanged choice is not written, so that it raises no change in the model.
    if (model->data(index).toString() != word) {
        model->setData(index, word);
    }
}

} // namespace beammode
