/*
 * Shows a solved beam in stacked read-only tables, with a warning line above them for results that
 * are out of date. The setters store the beam, the number of figures or the current flag and
 * refill through fill(), which has resultTables() make all the texts again and puts them into the
 * widgets. Nothing is analysed here, so a change of digits or of the current flag works from the
 * stored beam.
 */
#include "beammode/beamresults.h"

#include "beammode/resultstext.h"
#include "beammode/rowtable.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace beammode {

namespace {

// The object is a RowTable behind a QTableWidget pointer. fillTable casts it back, so the tables
// given to it must come from here.
QTableWidget* resultTable(const QString& name, QWidget* parent)
{
    auto* t = new RowTable(0, parent);
    t->setObjectName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::ContiguousSelection);
    t->setWordWrap(false);
    t->verticalHeader()->setVisible(false);
    // One row height for the whole table, which fillTable multiplies by the row count to find the
    // table's height.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->horizontalHeader()->setMinimumSectionSize(
        t->fontMetrics().horizontalAdvance(QStringLiteral("-0.0000")));
    return t;
}

// "Sagging moment (kN·m)" as lines, a word of a long name on each and the
// unit under them, so that the columns stay narrow.
QString headerLines(const QString& header)
{
    // In "Sagging moment (kN·m)" the bracket is found at 14; the 14 characters before it exceed 10
    // and break into two lines, and the unit makes a third. A header without a unit gives -1 and
    // has no unit line.
    const qsizetype open = header.lastIndexOf(QStringLiteral(" ("));
    QString name = open > 0 ? header.left(open) : header;
    if (name.size() > 10) {
        name.replace(QLatin1Char(' '), QLatin1Char('\n'));
    }
    return open > 0 ? name + QLatin1Char('\n') + header.mid(open + 1) : name;
}

void fillTable(QTableWidget* t, const ResultTable& table, bool current)
{
    t->setColumnCount(static_cast<int>(table.headers.size()));
    QStringList headers;
    for (const QString& h : table.headers) {
        headers << headerLines(h);
    }
    t->setHorizontalHeaderLabels(headers);
    t->setRowCount(static_cast<int>(table.rows.size()));
    QFont font = t->font();
    font.setItalic(!current);
    const QColor ink = current ? t->palette().color(QPalette::Text) : QColor(0x7a, 0x7a, 0x7a);
    for (int r = 0; r < t->rowCount(); ++r) {
        const QStringList& row = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < row.size(); ++c) {
            // The table takes ownership of the item and deletes the one that stood in the cell.
            auto* it = new QTableWidgetItem(row.at(c));
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            const bool words =
                table.headers.at(c) == QLatin1String("Type") || table.headers.at(c) == QLatin1String("Span");
            it->setTextAlignment(
                words ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            it->setFont(font);
            it->setForeground(ink);
            t->setItem(r, c, it);
        }
    }
    // The table as tall as its rows, so that the three stack without
    // scrolling each.
    const int height = t->horizontalHeader()->sizeHint().height()
        + t->rowCount() * t->verticalHeader()->defaultSectionSize() + 2 * t->frameWidth();
    // With rows of 20, a header of 40 and a frame of 1, three rows need 102, which is below 160
    // and so is the minimum too. Ten rows need 242, but the minimum stops at 160, so the table can
    // still be made smaller.
    t->setMinimumHeight(std::min(height, 8 * t->verticalHeader()->defaultSectionSize()));
    t->setMaximumHeight(height + 2);
    static_cast<RowTable*>(t)->fitColumns();
}

} // namespace

BeamResults::BeamResults(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("resultsState"));
    m_state->setWordWrap(true);
    m_state->setStyleSheet(QStringLiteral("color: #8a1c1c;"));
    m_state->setText(tr("Not current: these results are of the last beam that could be analysed"));
    m_state->setVisible(false);
    layout->addWidget(m_state);
    layout->addWidget(new QLabel(tr("Supports"), this));
    m_supports = resultTable(QStringLiteral("supportResults"), this);
    layout->addWidget(m_supports);
    layout->addWidget(new QLabel(tr("Spans"), this));
    m_spans = resultTable(QStringLiteral("spanResults"), this);
    layout->addWidget(m_spans);
    m_pointsTitle = new QLabel(tr("Values at points"), this);
    layout->addWidget(m_pointsTitle);
    m_points = resultTable(QStringLiteral("pointResults"), this);
    layout->addWidget(m_points);
    layout->addStretch(1);
    // Comes last because fill() writes to the widgets made above.
    clear();
}

void BeamResults::setShown(const request::Shown& shown)
{
    m_shown = shown;
    m_has = true;
    m_current = true;
    fill();
}

void BeamResults::clear()
{
    m_shown = {};
    m_has = false;
    m_current = true;
    fill();
}

void BeamResults::setCurrent(bool current)
{
    if (m_current != current) {
        m_current = current;
        fill();
    }
}

void BeamResults::setDigits(int digits)
{
    m_digits = std::clamp(digits, request::fewestDigits, request::mostDigits);
    fill();
}

QString BeamResults::text() const
{
    return m_has ? resultsText(m_shown, m_digits) : QString();
}

void BeamResults::fill()
{
    // Two tables come back even for an empty beam, so the first two indexes hold; the third exists
    // only where there are values at points. Without it the hidden table keeps its old rows until
    // the next fill that has points.
    const std::vector<ResultTable> tables = resultTables(m_shown, m_digits);
    fillTable(m_supports, tables[0], m_current);
    fillTable(m_spans, tables[1], m_current);
    const bool points = tables.size() > 2;
    if (points) {
        fillTable(m_points, tables[2], m_current);
    }
    m_points->setVisible(points);
    m_pointsTitle->setVisible(points);
    m_state->setVisible(m_has && !m_current);
    setToolTip(m_has && !m_current ? m_state->text() : QString());
}

} // namespace beammode
