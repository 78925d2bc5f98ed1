/*
 * Lets a beam be typed as text in three tables and a few fields, and turns what is typed into a
 * request::BeamRequest and, where that builds, a model. Typing reaches edited(), which runs
 * check(): it marks cells that do not read, builds the request once none is marked, and shows the
 * first problem in the status line; changed() goes out after that. Adding, removing or moving rows
 * reads the table into lists of texts, alters them, refills the table and ends in edited() too.
 * While code writes to the tables, m_filling is set so that itemChanged is not taken for typing.
 * setRequest() is the way in for a whole beam and request() the way out.
 */
#include "beammode/beameditor.h"

#include "beammode/decimalsum.h"
#include "beammode/rowtable.h"
#include "request/numberparse.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace beammode {

namespace {

// The spans table: row 0 is the support at A, row i the span i and the
// support at its far end.
enum SpanColumn { SpanLength, SpanEnd, SpanSupport, SpanK, SpanKr, SpanSettlement, spanColumns };
// The loads table.
enum LoadColumn { LoadType, LoadValue, LoadW2, LoadAt, LoadTo, loadColumns };
// The segments table.
enum SegmentColumn { SegmentFrom, SegmentTo, SegmentEI, segmentColumns };

// Both roles are stored on the item itself, so check() can see whether a mark has changed and can
// bring the usual tool tip back when the mark goes.
constexpr int markRole = Qt::UserRole + 1; // the sentence a cell is marked with
constexpr int tipRole = Qt::UserRole + 2; // its tool tip when it is not marked

// setRequest() writes this word where a row has no support, and check() treats it and an empty
// cell alike, as a free end.
const QString none = QStringLiteral("none");

// The words are not translated, because the cell's text itself is handed to
// request::supportTypeNamed() to be read back.
QStringList supportWords()
{
    return { none, QStringLiteral("pin"), QStringLiteral("fixed"), QStringLiteral("spring") };
}

QStringList loadWords()
{
    return { QStringLiteral("point"), QStringLiteral("uniform"), QStringLiteral("linear"),
        QStringLiteral("couple") };
}

QString numberText(double v)
{
    return QString::fromLatin1(request::shortestNumber(v));
}

// The reverse of optionalNumber(): a value not given becomes an empty cell, so it is not confused
// with a typed 0.
QString numberText(const std::optional<double>& v)
{
    return v ? numberText(*v) : QString();
}

// A typed text as a sentence quotes it: on one line, at most 40 characters.
QString quoted(const QString& text)
{
    // Line breaks and runs of spaces become single spaces first, so the limit counts what is
    // shown.
    QString shown = text.simplified();
    if (shown.size() > 40) {
        // Cutting between the halves of a surrogate pair would leave a broken character. With a
        // pair at positions 39 and 40 the text is cut to 39 units instead of 40, and the ellipsis
        // follows.
        shown.truncate(shown.at(39).isHighSurrogate() ? 39 : 40);
        shown += QStringLiteral("…");
    }
    return QLatin1Char('\'') + shown + QLatin1Char('\'');
}

// The parts of a list of places: separated by spaces or semicolons. A comma
// is not a separator, so that "1,5" is refused rather than read as 1 and 5.
QStringList listParts(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s;]+"));
    // A run of separators counts as one, so "2.5; 7" gives 2.5 and 7 and a trailing semicolon adds
    // nothing. An empty text gives an empty list.
    return text.split(separators, Qt::SkipEmptyParts);
}

// Parts that do not read are left out here without a word. listProblem() is what reports them, and
// check() builds the beam only after it has found none.
std::vector<double> listNumbers(const QString& text)
{
    std::vector<double> out;
    for (const QString& part : listParts(text)) {
        if (const std::optional<double> v = request::parseNumber(part)) {
            out.push_back(*v);
        }
    }
    return out;
}

// Joined with a semicolon and a space, which listParts() takes apart again, so a list written to a
// field reads back as the same places.
QString listText(const std::vector<double>& values)
{
    QStringList parts;
    for (double v : values) {
        parts << numberText(v);
    }
    return parts.join(QStringLiteral("; "));
}

// An empty or blank text means "not given" and stays apart from 0. check() uses numberProblem() to
// tell a blank cell from one that holds something unreadable.
std::optional<double> optionalNumber(const QString& text)
{
    return text.trimmed().isEmpty() ? std::nullopt : request::parseNumber(text);
}

// A cell without an item reads as empty, so callers need no null test of their own.
QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* it = table->item(row, column);
    return it ? it->text() : QString();
}

QString refusedLook()
{
    return QStringLiteral("QLineEdit { border: 2px solid #c62828; background: #fdecea; }");
}

const QColor refusedBackground(0xf6, 0xc1, 0xbb);

// A line under the tables that keeps to one line: a longer sentence is cut
// with an ellipsis and stands whole in the tool tip.
class StatusLine : public QLabel {
public:
    using QLabel::QLabel;
    // The whole sentence is kept apart from the label's text, which may hold a cut version.
    // Setting the text directly would be undone by the next resize, as fit() starts from
    // m_sentence.
    void setSentence(const QString& sentence)
    {
        m_sentence = sentence;
        setToolTip(plainTip(sentence));
        fit();
    }
    QString sentence() const { return m_sentence; }
    // A plain QLabel asks for the width of its text, so a long sentence would keep the window from
    // being made narrower. A minimum width of 0 lets the layout shrink the line and fit() cut it.
    QSize minimumSizeHint() const override { return { 0, QLabel::minimumSizeHint().height() }; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    // Cuts from the full sentence and not from the text on show, so words come back when the line
    // gets wider. The floor at 0 covers a label narrower than 4 pixels.
    void fit() { setText(fontMetrics().elidedText(m_sentence, Qt::ElideRight, std::max(0, width() - 4))); }
    QString m_sentence;
};

QPushButton* button(const QString& text, const QString& name, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // In a QDialog push buttons are auto-default, and Enter typed in a field could then click one
    // and add or remove rows.
    b->setAutoDefault(false);
    return b;
}

// The key clicks the button and does not call the slot itself, so key and mouse take the same path
// and a disabled button ignores both.
void shortcut(const QKeySequence& keys, QWidget* scope, QPushButton* b)
{
    auto* s = new QShortcut(keys, scope);
    // The key works while the focus is in the given table or a child of it, such as an open cell
    // editor. That is how Insert can serve the spans, the segments and the loads without the three
    // shortcuts clashing.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, b, &QPushButton::click);
}

QTableWidgetItem* newItem(const QString& text)
{
    auto* it = new QTableWidgetItem(text);
    // Flags are set in full because a new QTableWidgetItem also allows dragging, dropping and
    // checking, which these tables do not want.
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    return it;
}

// Numbers to the right, words (a support's or a load's type) to the left.
void alignCell(QTableWidget* table, QTableWidgetItem* it, int column)
{
    // The column's delegate tells words from numbers, so a table's choices must be set before its
    // cells are filled, as buildSpans() and buildLoads() do.
    const bool word = qobject_cast<ChoiceDelegate*>(table->itemDelegateForColumn(column)) != nullptr;
    it->setTextAlignment((word ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

// Rows of texts as the tables hold them.
void fillTable(RowTable* table, const std::vector<QStringList>& rows, int columns)
{
    // The rows must exist before setItem() can place anything in them. The table owns the items
    // and deletes those replaced, so an item pointer must not be kept across a fill. Callers set
    // m_filling first, since placing items raises itemChanged.
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            // A row may have fewer texts than the table has columns: the constructor gives three
            // for the spans table, and the rest become empty cells. Every cell thus gets an item,
            // which code that uses item() without a null test relies on.
            const QString text = c < rows[static_cast<std::size_t>(r)].size()
                ? rows[static_cast<std::size_t>(r)].at(c)
                : QString();
            QTableWidgetItem* it = newItem(text);
            alignCell(table, it, c);
            table->setItem(r, c, it);
        }
    }
    table->fitColumns();
}

// The reverse of fillTable(). Each list has exactly as many texts as there are columns, so callers
// can index it with the column enums.
std::vector<QStringList> tableRows(const QTableWidget* table, int columns)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            row << cellText(table, r, c);
        }
        rows.push_back(row);
    }
    return rows;
}

// The item a refusal names, split: "loads[2].to" is list "loads", index 2,
// key "to".
struct ItemName {
    QString list;
    // Stays -1 where the item has no index or one that is not a number; markItem() tests for that
    // before it looks up a row.
    int index = -1;
    QString key;
};

// A name without brackets comes back whole, dots included: "beam.length" is the list "beam.length"
// with index -1. "beam.segments[0].EI" becomes "beam.segments", 0 and "EI". markItem() compares
// against names in this form.
ItemName itemName(const QString& item)
{
    const qsizetype open = item.indexOf(QLatin1Char('['));
    // Where there is no '[' this search means nothing, and the test on open below ends the matter.
    const qsizetype close = item.indexOf(QLatin1Char(']'), open);
    if (open < 0 || close < 0) {
        return { item, -1, QString() };
    }
    bool ok = false;
    const int index = item.mid(open + 1, close - open - 1).toInt(&ok);
    const QString rest = item.mid(close + 1);
    return { item.left(open), ok ? index : -1, rest.startsWith(QLatin1Char('.')) ? rest.mid(1) : QString() };
}

} // namespace

// The widgets are made first, because setHeaders(), the fills and check() reach into the tables,
// the labels and the status line. The final check() marks the empty beam straight away: with no
// length typed yet, the status line starts out with "span 1 needs its length".
BeamEditor::BeamEditor(QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    // The spans beside the loads where there is room, above them otherwise
    // (resizeEvent).
    auto* columns = new QBoxLayout(QBoxLayout::LeftToRight);
    m_columns = columns;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    outer->addLayout(columns, 1);

    auto* spansBox = new QGroupBox(tr("Spans and supports"), this);
    left->addWidget(spansBox, 1);
    buildSpans(spansBox);
    auto* stiffnessBox = new QGroupBox(tr("Stiffness"), this);
    left->addWidget(stiffnessBox, 0);
    stiffnessBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    buildStiffness(stiffnessBox);

    auto* loadsBox = new QGroupBox(tr("Loads"), this);
    right->addWidget(loadsBox, 1);
    buildLoads(loadsBox);

    auto* atRow = new QHBoxLayout;
    m_atLabel = new QLabel(this);
    m_at = new QLineEdit(this);
    m_at->setObjectName(QStringLiteral("at"));
    m_at->setPlaceholderText(tr("e.g. 2.5; 7"));
    // The field's usual tip is kept as a property, since check() overwrites the tool tip with a
    // problem and needs this text to restore it.
    m_at->setProperty("baseTip",
        tr("Places from A where shear, moment, slope and deflection are wanted, separated by spaces or "
           "semicolons"));
    m_atLabel->setBuddy(m_at);
    atRow->addWidget(m_atLabel);
    atRow->addWidget(m_at, 1);
    right->addLayout(atRow);

    auto* status = new StatusLine(this);
    status->setObjectName(QStringLiteral("status"));
    status->setTextFormat(Qt::PlainText);
    status->setStyleSheet(QStringLiteral("color: #8a1c1c;"));
    // Holds the line's height while there is no sentence, so the tables above do not jump when one
    // comes or goes.
    status->setMinimumHeight(status->fontMetrics().height() + 4);
    m_status = status;
    outer->addWidget(m_status);

    // textEdited is raised by typing and not by setText(), so setRequest() can fill the line
    // fields without setting m_filling and without ending up in edited().
    connect(m_at, &QLineEdit::textEdited, this, &BeamEditor::edited);

    setHeaders();
    // A simple span to start from: pinned at both ends, its length to type.
    fillSpans(
        { { QString(), QString(), QStringLiteral("pin") }, { QString(), QString(), QStringLiteral("pin") } });
    fillLoads({});
    fillSegments({});
    showStiffnessChoice();
    check();
}

BeamEditor::~BeamEditor()
{
    // The children go after this object: what they signal as they are torn
    // down (an open cell editor committing) must not reach it.
    for (QObject* c : findChildren<QObject*>()) {
        // This also cuts the lambdas, as they were connected with this object as their context.
        disconnect(c, nullptr, this, nullptr);
    }
}

void BeamEditor::buildSpans(QWidget* box)
{
    auto* layout = new QVBoxLayout(box);
    m_spans = new RowTable(spanColumns, box);
    m_spans->setObjectName(QStringLiteral("spans"));
    m_spans->setChoices(SpanSupport, supportWords());
    m_spans->setToolTip(tr("One row per span: its length and the support at its far end. The first row is "
                           "the support at A; 'none' at either end makes an overhang."));
    // As tall as its rows (up to a screenful), the room below left empty.
    m_spans->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_spans->setVisibleRows(3, 30);
    layout->addWidget(m_spans, 1);
    auto* buttons = new QHBoxLayout;
    m_addSpan = button(
        tr("Add span"), QStringLiteral("addSpan"), tr("Add a span after the current one (Insert)"), box);
    m_removeSpan = button(tr("Remove span"), QStringLiteral("removeSpan"),
        tr("Remove the selected spans and the supports at their far ends (Delete)"), box);
    buttons->addWidget(m_addSpan);
    buttons->addWidget(m_removeSpan);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Hinges belong with the spans: places along the beam.
    auto* hingeRow = new QHBoxLayout;
    m_hingesLabel = new QLabel(box);
    m_hinges = new QLineEdit(box);
    m_hinges->setObjectName(QStringLiteral("hinges"));
    m_hinges->setPlaceholderText(tr("e.g. 4.5"));
    m_hinges->setProperty(
        "baseTip", tr("Places from A of the hinges, inside the beam, separated by spaces or semicolons"));
    m_hingesLabel->setBuddy(m_hinges);
    hingeRow->addWidget(m_hingesLabel);
    hingeRow->addWidget(m_hinges, 1);
    layout->addLayout(hingeRow);

    shortcut(QKeySequence(Qt::Key_Insert), m_spans, m_addSpan);
    connect(m_addSpan, &QPushButton::clicked, this, &BeamEditor::addSpan);
    connect(m_removeSpan, &QPushButton::clicked, this, &BeamEditor::removeSpans);
    connect(m_spans, &RowTable::deleteRequested, this, &BeamEditor::removeSpans);
    // The ends are worked out before edited(), so the columns are fitted to the new numbers and
    // changed() goes out with the table already consistent. updatePlaces() sets m_filling itself,
    // so the cells it writes do not come back here.
    connect(m_spans, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_filling) {
            return;
        }
        if (it->column() == SpanLength) {
            updatePlaces();
        }
        edited();
    });
    connect(m_hinges, &QLineEdit::textEdited, this, &BeamEditor::edited);
}

void BeamEditor::buildStiffness(QWidget* box)
{
    auto* layout = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    m_stiffness = new QComboBox(box);
    m_stiffness->setObjectName(QStringLiteral("stiffness"));
    // The order matters: index 0 is EI, 1 is E and I, 2 is segments. showStiffnessChoice(),
    // request(), check(), markItem() and setRequest() test these numbers, so a choice put in
    // between would need changes in all of them.
    m_stiffness->addItems({ tr("EI"), tr("E and I"), tr("Segments") });
    m_stiffness->setToolTip(tr("The bending stiffness: EI as one number, E and I apart, or EI by segments"));
    row->addWidget(m_stiffness);
    const auto field = [&](QLabel*& label, QLineEdit*& edit, const QString& name, const QString& tip) {
        label = new QLabel(box);
        edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setProperty("baseTip", tip);
        edit->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.000000e+00")));
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit, 1);
    };
    field(m_EILabel, m_EI, QStringLiteral("EI"), tr("The bending stiffness of the whole beam"));
    field(m_ELabel, m_E, QStringLiteral("E"), tr("The modulus of elasticity"));
    field(m_ILabel, m_I, QStringLiteral("I"), tr("The second moment of area"));
    layout->addLayout(row);

    m_segmentsBox = new QWidget(box);
    auto* segLayout = new QVBoxLayout(m_segmentsBox);
    segLayout->setContentsMargins(0, 0, 0, 0);
    m_segments = new RowTable(segmentColumns, m_segmentsBox);
    m_segments->setObjectName(QStringLiteral("segments"));
    m_segments->setVisibleRows(2, 4);
    m_segments->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_segments->setToolTip(tr("EI from one place to another; together the segments cover the beam"));
    segLayout->addWidget(m_segments, 1);
    auto* buttons = new QHBoxLayout;
    m_addSegment = button(tr("Add segment"), QStringLiteral("addSegment"),
        tr("Add a segment after the current one (Insert)"), m_segmentsBox);
    m_removeSegment = button(tr("Remove segment"), QStringLiteral("removeSegment"),
        tr("Remove the selected segments (Delete)"), m_segmentsBox);
    buttons->addWidget(m_addSegment);
    buttons->addWidget(m_removeSegment);
    buttons->addStretch(1);
    segLayout->addLayout(buttons);
    layout->addWidget(m_segmentsBox, 1);

    shortcut(QKeySequence(Qt::Key_Insert), m_segments, m_addSegment);
    // The view follows the choice even while m_filling is set, but only a user's choice counts as
    // an edit. Fields that become hidden keep their text, which is there again when the choice is
    // switched back; request() does not read them meanwhile.
    connect(m_stiffness, &QComboBox::currentIndexChanged, this, [this] {
        showStiffnessChoice();
        if (!m_filling) {
            edited();
        }
    });
    for (QLineEdit* e : { m_EI, m_E, m_I }) {
        connect(e, &QLineEdit::textEdited, this, &BeamEditor::edited);
    }
    connect(m_addSegment, &QPushButton::clicked, this, &BeamEditor::addSegment);
    connect(m_removeSegment, &QPushButton::clicked, this, &BeamEditor::removeSegments);
    connect(m_segments, &RowTable::deleteRequested, this, &BeamEditor::removeSegments);
    connect(m_segments, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling) {
            edited();
        }
    });
}

void BeamEditor::buildLoads(QWidget* box)
{
    auto* layout = new QVBoxLayout(box);
    m_loads = new RowTable(loadColumns, box);
    m_loads->setObjectName(QStringLiteral("loads"));
    m_loads->setChoices(LoadType, loadWords());
    m_loads->setVisibleRows(4, 30);
    m_loads->setToolTip(tr("Loads downward positive, couples counter-clockwise positive; places from A"));
    layout->addWidget(m_loads, 1);
    auto* buttons = new QHBoxLayout;
    m_addLoad =
        button(tr("Add"), QStringLiteral("addLoad"), tr("Add a load after the current one (Insert)"), box);
    m_removeLoad =
        button(tr("Remove"), QStringLiteral("removeLoad"), tr("Remove the selected loads (Delete)"), box);
    m_duplicateLoad = button(tr("Duplicate"), QStringLiteral("duplicateLoad"),
        tr("Copy the selected loads below them (Ctrl+D)"), box);
    m_upLoad =
        button(tr("Move up"), QStringLiteral("moveLoadUp"), tr("Move the selected loads up (Alt+Up)"), box);
    m_downLoad = button(
        tr("Move down"), QStringLiteral("moveLoadDown"), tr("Move the selected loads down (Alt+Down)"), box);
    for (QPushButton* b : { m_addLoad, m_removeLoad, m_duplicateLoad, m_upLoad, m_downLoad }) {
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    shortcut(QKeySequence(Qt::Key_Insert), m_loads, m_addLoad);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_D), m_loads, m_duplicateLoad);
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Up), m_loads, m_upLoad);
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Down), m_loads, m_downLoad);
    connect(m_addLoad, &QPushButton::clicked, this, &BeamEditor::addLoad);
    connect(m_removeLoad, &QPushButton::clicked, this, &BeamEditor::removeLoads);
    connect(m_loads, &RowTable::deleteRequested, this, &BeamEditor::removeLoads);
    connect(m_duplicateLoad, &QPushButton::clicked, this, &BeamEditor::duplicateLoads);
    connect(m_upLoad, &QPushButton::clicked, this, [this] { moveLoads(-1); });
    connect(m_downLoad, &QPushButton::clicked, this, [this] { moveLoads(1); });
    connect(m_loads, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_filling) {
            return;
        }
        // A new type changes which cells of the row can be typed in. Setting their flags and tips
        // raises itemChanged again, so m_filling is up around the call to keep this handler from
        // running inside itself.
        if (it->column() == LoadType) {
            m_filling = true;
            applyLoadType(it->row());
            m_filling = false;
        }
        edited();
    });
}

// Writes the unit names of m_unitNames into headers, labels and load tips. The header labels must
// be set before the tips, because that is what creates the header items tip() looks up. With load
// rows present, callers set m_filling, since applyLoadType() changes items.
void BeamEditor::setHeaders()
{
    const InputUnits& u = m_unitNames;
    const auto two = [](const QString& name, const QString& unit) {
        // The unit goes on a second line to keep the column narrow: a name "Length" with the unit
        // "m" reads "Length" over "(m)". With no unit the name stands alone.
        return unit.isEmpty() ? name : name + QStringLiteral("\n(") + unit + QLatin1Char(')');
    };
    m_spans->setHorizontalHeaderLabels({ two(tr("Length"), u.length), two(tr("Ends at"), u.length),
        tr("Support"), two(tr("k"), u.k), two(tr("kr"), u.kr), two(tr("Settlement"), u.settlement) });
    // One column holds a force, an intensity or a moment depending on the row's type, so its
    // header lists the three units. An empty force unit is taken to mean that the preset names
    // none, which avoids a header of bare commas.
    const QString valueUnits = u.force.isEmpty()
        ? QString()
        : QStringList { u.force, u.distributed, u.couple }.join(QStringLiteral(", "));
    m_loads->setHorizontalHeaderLabels({ tr("Type"), two(tr("Value / w1"), valueUnits),
        two(tr("w2"), u.distributed), two(tr("At / from"), u.length), two(tr("To"), u.length) });
    m_segments->setHorizontalHeaderLabels(
        { two(tr("From"), u.length), two(tr("To"), u.length), two(tr("EI"), u.EI) });
    const auto tip = [](QTableWidget* t, int column, const QString& text) {
        t->horizontalHeaderItem(column)->setToolTip(text);
    };
    tip(m_spans, SpanLength, tr("The span's length"));
    tip(m_spans, SpanEnd, tr("The place of the span's far end from A: the sum of the lengths"));
    tip(m_spans, SpanSupport, tr("The support at the span's far end: none, pin, fixed or spring"));
    tip(m_spans, SpanK, tr("A spring's stiffness, force per length"));
    tip(m_spans, SpanKr, tr("A rotational spring on a pin or a spring, moment per radian"));
    tip(m_spans, SpanSettlement, tr("The settlement of a pin or a fixed support, downward"));
    tip(m_loads, LoadType, tr("point, uniform, linear or couple"));
    tip(m_loads, LoadValue,
        tr("A point load's force, a uniform load's intensity, a couple's moment, or a linear load's "
           "intensity at its start"));
    tip(m_loads, LoadW2, tr("A linear load's intensity at its end"));
    tip(m_loads, LoadAt, tr("A point load's or a couple's place, or where a distributed load starts"));
    tip(m_loads, LoadTo, tr("Where a distributed load ends"));
    m_EILabel->setText(withUnit(tr("EI"), u.EI));
    m_ELabel->setText(withUnit(tr("E"), u.E));
    m_ILabel->setText(withUnit(tr("I"), u.I));
    m_hingesLabel->setText(withUnit(tr("Hinges at"), u.length));
    m_atLabel->setText(withUnit(tr("Values at"), u.length));
    for (RowTable* t : { m_spans, m_segments, m_loads }) {
        t->fitColumns();
    }
    // The tips of the load cells carry units too, so the rows already there are gone over again.
    for (int r = 0; r < m_loads->rowCount(); ++r) {
        applyLoadType(r);
    }
}

// Changes what the numbers are said to be in, not the numbers: the cells keep their texts and
// nothing is converted. It goes to check() and not edited(), so a refusal from outside and the
// note from setRequest() stay.
void BeamEditor::setUnits(const QString& preset)
{
    m_units = preset;
    // Recorded in m_kept, from which request() copies it, so the request says from now on that its
    // units were chosen.
    m_kept.unitsGiven = true;
    m_unitNames = inputUnits(preset);
    m_filling = true;
    setHeaders();
    m_filling = false;
    check();
    emit changed();
}

// ---- spans

void BeamEditor::fillSpans(const std::vector<QStringList>& rows)
{
    // The rows must hold at least the one for A, because row 0 is used below without a test. After
    // the texts are in, this puts back what a refill loses: row names, cells that cannot be typed
    // in, and the tip at A.
    m_filling = true;
    fillTable(m_spans, rows, spanColumns);
    QStringList names { tr("A") };
    for (int r = 1; r < m_spans->rowCount(); ++r) {
        names << tr("Span %1").arg(r);
    }
    m_spans->setVerticalHeaderLabels(names);
    // A has no length: the cell is there to be passed over by the arrows,
    // not typed in.
    QTableWidgetItem* a = m_spans->item(0, SpanLength);
    a->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    a->setText(QString());
    // Stored under tipRole as well as shown, so that check() can restore it after a mark on this
    // cell is taken off.
    a->setData(tipRole, tr("The row of the support at A: it has no length"));
    a->setToolTip(a->data(tipRole).toString());
    for (int r = 0; r < m_spans->rowCount(); ++r) {
        m_spans->item(r, SpanEnd)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_spans->item(r, SpanEnd)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Worked out, not typed: in the colour of text that cannot be edited.
        m_spans->item(r, SpanEnd)
            ->setForeground(m_spans->palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // The first cell to type in is A's support: A has no length.
    if (!m_spans->currentIndex().isValid()
        || m_spans->currentIndex() == m_spans->model()->index(0, SpanLength)) {
        // NoUpdate moves the current cell and leaves the selection as it is.
        m_spans->setCurrentCell(0, SpanSupport, QItemSelectionModel::NoUpdate);
    }
    // Cleared before the next call because m_filling is a plain flag and not a counter:
    // updatePlaces() sets and clears it itself, and would end an enclosing fill too early.
    m_filling = false;
    updatePlaces();
}

// The ends are blanked because they follow from the lengths. Once rows are inserted or removed the
// old ones would be wrong, and fillSpans() has updatePlaces() write them anew.
std::vector<QStringList> BeamEditor::spanRows() const
{
    std::vector<QStringList> rows = tableRows(m_spans, spanColumns);
    for (QStringList& row : rows) {
        row[SpanEnd].clear();
    }
    return rows;
}

// Gives one end for each span, so row r of the table has ends[r - 1]. After a length that does not
// read, the ends that follow are unknown, while length goes on adding the lengths that do read.
// Lengths of 4, blank and 3 give the ends 4, unknown, unknown and the length 7.
BeamEditor::Places BeamEditor::places() const
{
    Places out;
    Decimal running;
    double runningDouble = 0;
    bool exact = true;
    bool known = true;
    for (int r = 1; r < m_spans->rowCount(); ++r) {
        const QString text = cellText(m_spans, r, SpanLength);
        const std::optional<double> length = request::parseNumber(text);
        if (!length || !std::isfinite(*length) || *length <= 0) {
            known = false;
            out.ends.push_back(std::nullopt);
            continue;
        }
        // Added up from the first span on, even while the decimal sum holds, so the whole sum is
        // at hand if the decimal one has to be given up.
        runningDouble += *length;
        if (exact) {
            const std::optional<Decimal> d = decimalOf(text);
            // Adding the typed decimals avoids the rounding of binary numbers: 0.1 and 0.2 end at
            // 0.3, where doubles would give 0.30000000000000004. If the typed text has no decimal
            // form here, the parsed value is converted instead.
            const std::optional<Decimal> next = sum(running, d ? *d : decimalOf(*length));
            if (next) {
                running = *next;
            } else {
                // Not tried again for later spans: running no longer holds the whole sum from here
                // on.
                exact = false;
            }
        }
        // The decimal sum goes through its text to a double, so the place is the same number that
        // typing this text would give.
        const double place =
            exact ? request::parseNumber(decimalText(running)).value_or(runningDouble) : runningDouble;
        out.ends.push_back(known ? std::optional<double>(place) : std::nullopt);
        out.length = place;
    }
    return out;
}

void BeamEditor::updatePlaces()
{
    const Places p = places();
    m_filling = true;
    m_spans->item(0, SpanEnd)->setText(QStringLiteral("0"));
    for (int r = 1; r < m_spans->rowCount(); ++r) {
        const std::optional<double>& end = p.ends[static_cast<std::size_t>(r - 1)];
        m_spans->item(r, SpanEnd)->setText(end ? numberText(*end) : QString());
    }
    m_filling = false;
}

// Adds behind the current row, or at the end when there is none. Lengths of 4 and 6 with the first
// span current become 4, 4 and 6, with ends at 4, 8 and 14. If the row before it had no support,
// that row is now between two spans and check() asks for one.
void BeamEditor::addSpan()
{
    std::vector<QStringList> rows = spanRows();
    const int current = m_spans->currentRow();
    const int after = current >= 0 ? current : static_cast<int>(rows.size()) - 1;
    // The new span takes the length of the one it follows.
    const QString length = after >= 1 ? rows[static_cast<std::size_t>(after)][SpanLength]
                                      : (rows.size() > 1 ? rows[1][SpanLength] : QString());
    QStringList row { length, QString(), QStringLiteral("pin"), QString(), QString(), QString() };
    // The position is at least 1, so the row of A stays first.
    rows.insert(rows.begin() + (after + 1), row);
    fillSpans(rows);
    m_spans->chooseRows({ after + 1 }, SpanLength);
    m_spans->setFocus();
    edited();
}

void BeamEditor::removeSpans()
{
    std::vector<int> chosen = m_spans->chosenRows();
    // Row 0 is the support at A and not a span, so it stays even when it is selected along with
    // others.
    chosen.erase(std::remove(chosen.begin(), chosen.end(), 0), chosen.end());
    if (chosen.empty()) {
        return;
    }
    std::vector<QStringList> rows = spanRows();
    // Removing from the back keeps the remaining indices right; from the front each removal would
    // shift the rows still to go. This needs chosenRows() in ascending order, as do the other
    // places here that use front(), back() or a reversed walk.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        rows.erase(rows.begin() + *it);
    }
    // The table keeps at least one span, because other code counts on a row 1. When the last one
    // goes, an empty row with no support at its end takes its place.
    if (rows.size() < 2) {
        rows.push_back({ QString(), QString(), none });
    }
    fillSpans(rows);
    // Picks the row that moved up into the first gap, or the last row if there is none. With three
    // spans and the last two removed, that is min(2, 1), row 1.
    m_spans->chooseRows({ std::min(chosen.front(), m_spans->rowCount() - 1) }, SpanLength);
    edited();
}

// ---- stiffness

void BeamEditor::showStiffnessChoice()
{
    const int choice = m_stiffness->currentIndex();
    m_EILabel->setVisible(choice == 0);
    m_EI->setVisible(choice == 0);
    for (QWidget* w : std::initializer_list<QWidget*> { m_ELabel, m_E, m_ILabel, m_I }) {
        w->setVisible(choice == 1);
    }
    m_segmentsBox->setVisible(choice == 2);
}

void BeamEditor::fillSegments(const std::vector<QStringList>& rows)
{
    m_filling = true;
    fillTable(m_segments, rows, segmentColumns);
    m_filling = false;
}

// In an empty table after is -1, so the segment goes in at row 0 and starts at "0". Otherwise it
// starts at the text in the previous row's end cell, copied as typed, and the cursor goes to its
// own end, the next thing to type.
void BeamEditor::addSegment()
{
    std::vector<QStringList> rows = tableRows(m_segments, segmentColumns);
    const int after =
        m_segments->currentRow() >= 0 ? m_segments->currentRow() : static_cast<int>(rows.size()) - 1;
    // A new segment starts where the one before it ends.
    const QString from = after >= 0 ? rows[static_cast<std::size_t>(after)][SegmentTo] : QStringLiteral("0");
    rows.insert(rows.begin() + (after + 1), QStringList { from, QString(), QString() });
    fillSegments(rows);
    m_segments->chooseRows({ after + 1 }, SegmentTo);
    m_segments->setFocus();
    edited();
}

void BeamEditor::removeSegments()
{
    const std::vector<int> chosen = m_segments->chosenRows();
    if (chosen.empty()) {
        return;
    }
    std::vector<QStringList> rows = tableRows(m_segments, segmentColumns);
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        rows.erase(rows.begin() + *it);
    }
    fillSegments(rows);
    // Unlike the spans, the segments may all be removed, and then there is no row to choose.
    if (!rows.empty()) {
        m_segments->chooseRows({ std::min(chosen.front(), static_cast<int>(rows.size()) - 1) }, SegmentFrom);
    }
    edited();
}

// ---- loads

void BeamEditor::applyLoadType(int row)
{
    // Opens the cells a load of this type uses, closes the others and sets their tips. It needs an
    // item in each of the row's cells and m_filling set, since changing an item raises
    // itemChanged.
    const QString type = cellText(m_loads, row, LoadType);
    // For a word that is no load type this is empty and the comparisons below are false: the row
    // then shows the value and place cells open, w2 and the end closed. check() marks the type
    // cell.
    const std::optional<request::LoadType> t = request::loadTypeNamed(type);
    const bool linear = t == request::LoadType::Linear;
    const bool distributed = linear || t == request::LoadType::Uniform;
    const InputUnits& u = m_unitNames;
    const QString valueUnit = t == request::LoadType::Point ? u.force
        : t == request::LoadType::Couple                    ? u.couple
                                                            : u.distributed;
    const struct {
        int column;
        bool used;
        QString tip;
    } cells[] = {
        { LoadValue, true,
            withUnit(linear                          ? tr("w1, the intensity at the start")
                    : t == request::LoadType::Point  ? tr("The force")
                    : t == request::LoadType::Couple ? tr("The moment, counter-clockwise positive")
                                                     : tr("The intensity"),
                valueUnit) },
        { LoadW2, linear, withUnit(tr("w2, the intensity at the end"), u.distributed) },
        { LoadAt, true, withUnit(distributed ? tr("The start, from A") : tr("The place, from A"), u.length) },
        { LoadTo, distributed, withUnit(tr("The end, from A"), u.length) },
    };
    for (const auto& c : cells) {
        QTableWidgetItem* it = m_loads->item(row, c.column);
        // A closed cell keeps its text. Going from linear to point and back therefore finds w2 as
        // it was, and in between neither check() nor request() looks at it.
        const Qt::ItemFlags flags =
            c.used ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsSelectable;
        // Compared first so that an unchanged cell raises no itemChanged.
        if (it->flags() != flags) {
            it->setFlags(flags);
        }
        const QString tip = c.used ? c.tip : tr("Not used by a load of this type");
        if (it->data(tipRole).toString() != tip) {
            it->setData(tipRole, tip);
            // A marked cell goes on showing its problem. The new tip is already stored under
            // tipRole, where check() finds it once the mark comes off.
            if (it->data(markRole).toString().isEmpty()) {
                it->setToolTip(plainTip(tip));
            }
        }
    }
}

// The cells are all placed before applyLoadType() runs, because it reads the type from one and
// changes the others.
void BeamEditor::setLoadRow(int row, const QStringList& texts)
{
    for (int c = 0; c < loadColumns; ++c) {
        QTableWidgetItem* it = newItem(c < texts.size() ? texts.at(c) : QString());
        alignCell(m_loads, it, c);
        m_loads->setItem(row, c, it);
    }
    applyLoadType(row);
}

// Does not use fillTable(), since each row also needs its cells opened or closed by its type,
// which setLoadRow() does.
void BeamEditor::fillLoads(const std::vector<QStringList>& rows)
{
    m_filling = true;
    m_loads->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < m_loads->rowCount(); ++r) {
        setLoadRow(r, rows[static_cast<std::size_t>(r)]);
    }
    m_loads->fitColumns();
    m_filling = false;
}

std::vector<QStringList> BeamEditor::loadRows() const
{
    return tableRows(m_loads, loadColumns);
}

// The new load takes the type of the one it follows, or "point" in an empty table. Its numbers are
// left blank, so check() marks it until they are typed.
void BeamEditor::addLoad()
{
    std::vector<QStringList> rows = loadRows();
    const int current = m_loads->currentRow();
    const int after = current >= 0 ? current : static_cast<int>(rows.size()) - 1;
    const QString type =
        after >= 0 ? rows[static_cast<std::size_t>(after)][LoadType] : QStringLiteral("point");
    rows.insert(rows.begin() + (after + 1), QStringList { type, QString(), QString(), QString(), QString() });
    fillLoads(rows);
    m_loads->chooseRows({ after + 1 }, LoadValue);
    m_loads->setFocus();
    edited();
}

void BeamEditor::removeLoads()
{
    const std::vector<int> chosen = m_loads->chosenRows();
    if (chosen.empty()) {
        return;
    }
    std::vector<QStringList> rows = loadRows();
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        rows.erase(rows.begin() + *it);
    }
    // Read before the refill, which replaces the cells. It is -1 with no current cell, hence the
    // floor at 0.
    const int column = std::max(0, m_loads->currentColumn());
    fillLoads(rows);
    if (!rows.empty()) {
        m_loads->chooseRows({ std::min(chosen.front(), static_cast<int>(rows.size()) - 1) }, column);
    }
    edited();
}

void BeamEditor::duplicateLoads()
{
    const std::vector<int> chosen = m_loads->chosenRows();
    if (chosen.empty()) {
        return;
    }
    std::vector<QStringList> rows = loadRows();
    std::vector<QStringList> copies;
    for (int r : chosen) {
        copies.push_back(rows[static_cast<std::size_t>(r)]);
    }
    // The copies go in as one block below the last chosen row. With rows 0 and 2 of four chosen,
    // they land in rows 3 and 4, and the old row 3 becomes row 5.
    const int at = chosen.back() + 1;
    rows.insert(rows.begin() + at, copies.begin(), copies.end());
    const int column = std::max(0, m_loads->currentColumn());
    fillLoads(rows);
    std::vector<int> placed;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        placed.push_back(at + static_cast<int>(i));
    }
    m_loads->chooseRows(placed, column);
    edited();
}

// Moves the chosen loads one row, up for -1 and down for 1. With rows 0, 1 and 3 of four going up,
// row 0 is stopped by the table's end and row 1 by row 0, while row 3 changes places with row 2;
// rows 0, 1 and 2 are chosen afterwards.
void BeamEditor::moveLoads(int by)
{
    const std::vector<int> chosen = m_loads->chosenRows();
    if (chosen.empty()) {
        return;
    }
    std::vector<QStringList> rows = loadRows();
    const int count = static_cast<int>(rows.size());
    std::set<int> moving(chosen.begin(), chosen.end());
    std::vector<int> placed;
    // Each chosen row steps past its neighbour unless it is blocked by the
    // table's end or by a chosen row that could not move.
    const auto visit = [&](int r) {
        const int to = r + by;
        if (to >= 0 && to < count && !moving.count(to)) {
            std::swap(rows[static_cast<std::size_t>(r)], rows[static_cast<std::size_t>(to)]);
            // The row has left its old place, so the next chosen row may step into it. This is
            // what lets a block move as one.
            moving.erase(r);
            placed.push_back(to);
        } else {
            placed.push_back(r);
        }
    };
    // The row at the front of the movement goes first. For rows 1 and 2 going up, 1 moves to 0 and
    // then 2 to 1; the other way round, 2 would find 1 still in moving and stay behind.
    if (by < 0) {
        for (int r : chosen) {
            visit(r);
        }
    } else {
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
            visit(*it);
        }
    }
    // Going down the rows are visited from the bottom, so placed comes out in falling order and
    // must be sorted before it can be compared with chosen.
    std::sort(placed.begin(), placed.end());
    const int column = std::max(0, m_loads->currentColumn());
    // Nothing moved, so there is no refill and no changed().
    if (placed == chosen) {
        return;
    }
    fillLoads(rows);
    m_loads->chooseRows(placed, column);
    edited();
}

// ---- the beam in and out

request::BeamRequest BeamEditor::request() const
{
    // Reads the widgets as they stand and reports nothing: a required number that does not read
    // becomes 0, and check() is what keeps such a beam from being built. The units flag and the
    // texts from m_kept, which have no field here, pass through from the last setRequest().
    request::BeamRequest b;
    b.units = m_units;
    b.unitsGiven = m_kept.unitsGiven;
    b.project = m_kept.project;
    b.title = m_kept.title;
    b.engineer = m_kept.engineer;
    b.note = m_kept.note;

    const Places p = places();
    b.length = p.length;
    double running = 0;
    for (int r = 0; r < m_spans->rowCount(); ++r) {
        if (r > 0) {
            const std::optional<double>& end = p.ends[static_cast<std::size_t>(r - 1)];
            // After a length that does not read, a support is given the last known place. With
            // lengths of 4 and blank, the support of the second span is put at 4 as well.
            running = end ? *end : running;
        }
        const std::optional<request::SupportType> type =
            request::supportTypeNamed(cellText(m_spans, r, SpanSupport));
        // A row without a support adds nothing, so an index into supports counts the rows that
        // have one and is not a row number. markItem() counts the same way to find its way back.
        if (!type) {
            continue;
        }
        request::SupportRequest s;
        s.at = running;
        s.type = *type;
        s.k = optionalNumber(cellText(m_spans, r, SpanK));
        s.kr = optionalNumber(cellText(m_spans, r, SpanKr));
        s.settlement = optionalNumber(cellText(m_spans, r, SpanSettlement));
        b.supports.push_back(s);
    }

    // Only the choice on show is read; texts left in the hidden fields do not reach the request.
    switch (m_stiffness->currentIndex()) {
    case 0:
        b.EI = optionalNumber(m_EI->text());
        break;
    case 1:
        b.E = optionalNumber(m_E->text());
        b.I = optionalNumber(m_I->text());
        break;
    default:
        for (int r = 0; r < m_segments->rowCount(); ++r) {
            const auto n = [&](int c) {
                return request::parseNumber(cellText(m_segments, r, c)).value_or(0);
            };
            b.segments.push_back({ n(SegmentFrom), n(SegmentTo), n(SegmentEI) });
        }
        break;
    }
    b.hinges = listNumbers(m_hinges->text());

    for (int r = 0; r < m_loads->rowCount(); ++r) {
        const std::optional<request::LoadType> type = request::loadTypeNamed(cellText(m_loads, r, LoadType));
        request::LoadRequest l;
        // A row with an unknown type still gives a load, so loads[i] stays row i of the table.
        // check() has marked the type in that case and does not build.
        l.type = type.value_or(request::LoadType::Point);
        const auto n = [&](int c) { return request::parseNumber(cellText(m_loads, r, c)).value_or(0); };
        switch (l.type) {
        case request::LoadType::Point:
        case request::LoadType::Couple:
            l.value = n(LoadValue);
            l.at = n(LoadAt);
            break;
        case request::LoadType::Uniform:
            l.value = n(LoadValue);
            l.from = n(LoadAt);
            l.to = n(LoadTo);
            break;
        case request::LoadType::Linear:
            l.w1 = n(LoadValue);
            l.w2 = n(LoadW2);
            l.from = n(LoadAt);
            l.to = n(LoadTo);
            break;
        }
        b.loads.push_back(l);
    }
    b.at = listNumbers(m_at->text());
    return b;
}

// Takes the parts the tables can show and collects a note for each support they cannot. The whole
// request goes into m_kept first, so the texts without a field here are not lost when request()
// puts the beam together again.
void BeamEditor::setRequest(const request::BeamRequest& beam)
{
    m_kept = beam;
    m_units = beam.units;
    m_unitNames = inputUnits(beam.units);
    // A refusal from outside was about the beam being replaced.
    m_outside.reset();
    QStringList notes;

    // The span ends: the distinct places of the supports inside the beam,
    // and the beam's end.
    std::vector<std::size_t> order(beam.supports.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Sorting the indices and not the supports keeps the original numbers for the notes. A stable
    // sort leaves supports at the same place in their given order, so the first one given is the
    // one shown.
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return beam.supports[a].at < beam.supports[b].at; });
    const double L = beam.length;
    const bool lengthKnown = std::isfinite(L) && L > 0;
    std::vector<std::pair<double, const request::SupportRequest*>> ends;
    const request::SupportRequest* atA = nullptr;
    for (std::size_t i : order) {
        const request::SupportRequest& s = beam.supports[i];
        // A support at 0 needs no length to be inside. With no usable length, the supports at
        // other places cannot be checked and are left out with a note.
        const bool inside = std::isfinite(s.at) && s.at >= 0 && (s.at == 0 || (lengthKnown && s.at <= L));
        if (!inside) {
            notes << tr("support %1 at x = %2 lies outside the beam and is not shown")
                         .arg(i + 1)
                         .arg(numberText(s.at));
            continue;
        }
        // The supports come in order of place, so comparing with the last one taken is enough to
        // find a second one at the same place.
        const bool taken = s.at == 0 ? atA != nullptr : (!ends.empty() && ends.back().first == s.at);
        if (taken) {
            notes << tr("support %1 at x = %2 stands where another does and is not shown")
                         .arg(i + 1)
                         .arg(numberText(s.at));
            continue;
        }
        if (s.at == 0) {
            atA = &s;
        } else {
            ends.push_back({ s.at, &s });
        }
    }
    // What is left beyond the last support becomes a span with a free end. Supports at 0 and 6 on
    // a beam of 10 give spans of 6 and 4, the second ending in "none".
    if (lengthKnown && (ends.empty() || ends.back().first < L)) {
        ends.push_back({ L, nullptr });
    }

    const auto supportRow = [](const QString& length, const request::SupportRequest* s) {
        if (s == nullptr) {
            return QStringList { length, QString(), none, QString(), QString(), QString() };
        }
        return QStringList { length, QString(), request::supportTypeName(s->type), numberText(s->k),
            numberText(s->kr), numberText(s->settlement) };
    };
    std::vector<QStringList> spans { supportRow(QString(), atA) };
    Decimal previous;
    double previousDouble = 0;
    for (const auto& [x, s] : ends) {
        const Decimal here = decimalOf(x);
        // The subtraction is done in decimals so that the length reads as one would type it:
        // between 0.1 and 0.3 it is 0.2, where doubles give 0.19999999999999998. That is used only
        // if no decimal difference can be had.
        const std::optional<Decimal> length = difference(here, previous);
        spans.push_back(supportRow(length ? decimalText(*length) : numberText(x - previousDouble), s));
        previous = here;
        previousDouble = x;
    }
    // With no span end at all the table still needs a span, so an empty one is added for its
    // length to be typed.
    if (ends.empty()) {
        spans.push_back(supportRow(QString(), nullptr));
    }

    m_filling = true;
    m_stiffness->setCurrentIndex(!beam.segments.empty() ? 2 : (beam.E || beam.I) ? 1 : 0);
    m_filling = false;
    showStiffnessChoice();
    m_EI->setText(numberText(beam.EI));
    m_E->setText(numberText(beam.E));
    m_I->setText(numberText(beam.I));
    std::vector<QStringList> segments;
    for (const request::SegmentRequest& s : beam.segments) {
        segments.push_back({ numberText(s.from), numberText(s.to), numberText(s.EI) });
    }
    m_hinges->setText(listText(beam.hinges));
    std::vector<QStringList> loads;
    // The mirror of the loop in request(): the fourth column takes the place of a point load or a
    // couple and the start of a distributed one, and cells the type does not use stay empty.
    for (const request::LoadRequest& l : beam.loads) {
        const QString type = request::loadTypeName(l.type);
        switch (l.type) {
        case request::LoadType::Point:
        case request::LoadType::Couple:
            loads.push_back({ type, numberText(l.value), QString(), numberText(l.at), QString() });
            break;
        case request::LoadType::Uniform:
            loads.push_back({ type, numberText(l.value), QString(), numberText(l.from), numberText(l.to) });
            break;
        case request::LoadType::Linear:
            loads.push_back(
                { type, numberText(l.w1), numberText(l.w2), numberText(l.from), numberText(l.to) });
            break;
        }
    }
    m_at->setText(listText(beam.at));

    m_filling = true;
    // This still goes over the old load rows, hence the flag around it; fillLoads() replaces them
    // afterwards.
    setHeaders();
    m_filling = false;
    fillSpans(spans);
    fillSegments(segments);
    fillLoads(loads);
    // The status line shows the note only while there is no problem. What follows is check() and
    // not edited(), which would clear the note before it was seen.
    m_note = notes.join(QStringLiteral("; "));
    check();
    emit changed();
}

// ---- checks and marks

namespace {

// The sentence against a number cell: none where it reads, or where it may
// stay empty and does.
QString numberProblem(const QString& text, bool required, const QString& who, const QString& what)
{
    if (text.trimmed().isEmpty()) {
        return required ? QStringLiteral("%1 needs %2").arg(who, what) : QString();
    }
    if (!request::parseNumber(text)) {
        // The three texts go in with one call of arg(), so a "%1" that someone typed is shown as
        // it is and not filled in.
        return QStringLiteral("%1: %2 %3 is not a number").arg(who, what, quoted(text));
    }
    return QString();
}

QString listProblem(const QString& text, const QString& who)
{
    // Stops at the first part that does not read; the next one is reported once that is put right.
    for (const QString& part : listParts(text)) {
        if (!request::parseNumber(part)) {
            return QStringLiteral("%1: %2 is not a number").arg(who, quoted(part));
        }
    }
    return QString();
}

} // namespace

// What a table's cells are checked against, and the marks wanted.
struct BeamEditor::Marks {
    // Keyed by pointer, which works because no table is refilled while check() runs and the items
    // live that long.
    QHash<QTableWidgetItem*, QString> cells;
    QHash<QLineEdit*, QString> fields;
    // The status line's sentence. It is the first one added, so the order of the tests in check()
    // decides which problem the user reads first.
    QString first;

    void add(QTableWidgetItem* it, const QString& sentence)
    {
        // The first sentence for a cell wins, and later ones for it are dropped. Without an item
        // there is nothing to colour, but the sentence still counts for the status line.
        if (it != nullptr && !cells.contains(it)) {
            cells.insert(it, sentence);
        }
        if (first.isEmpty()) {
            first = sentence;
        }
    }
    void add(QLineEdit* f, const QString& sentence)
    {
        if (!fields.contains(f)) {
            fields.insert(f, sentence);
        }
        if (first.isEmpty()) {
            first = sentence;
        }
    }
};

void BeamEditor::mark(QTableWidgetItem* item, const QString& sentence)
{
    // An empty sentence means no problem, so check() can pass on what numberProblem() and
    // listProblem() return without a test. m_marks is set only while check() runs.
    if (m_marks != nullptr && !sentence.isEmpty()) {
        m_marks->add(item, sentence);
    }
}

void BeamEditor::mark(QLineEdit* field, const QString& sentence)
{
    if (m_marks != nullptr && !sentence.isEmpty()) {
        m_marks->add(field, sentence);
    }
}

// Turns the name in a refusal into the cell or field the user typed it in. It is called from
// within check(), after the cells have been found to read, so the refusal's sentence becomes the
// first one.
void BeamEditor::markItem(const request::BeamRefusal& refusal)
{
    const ItemName n = itemName(refusal.item);
    const auto supportRow = [this](int index) {
        int seen = -1;
        for (int r = 0; r < m_spans->rowCount(); ++r) {
            // Finds the row of the index-th support by counting the rows request() makes supports
            // of. With pin, none and spring in the rows, support 1 is row 2.
            if (request::supportTypeNamed(cellText(m_spans, r, SpanSupport)) && ++seen == index) {
                return r;
            }
        }
        return -1;
    };
    if (n.list == QLatin1String("loads") && n.index >= 0 && n.index < m_loads->rowCount()) {
        // A refusal of the load as a whole, or one with another key, goes to the type cell.
        const int column = n.key == QLatin1String("w2")                         ? LoadW2
            : (n.key == QLatin1String("at") || n.key == QLatin1String("from"))  ? LoadAt
            : n.key == QLatin1String("to")                                      ? LoadTo
            : (n.key == QLatin1String("value") || n.key == QLatin1String("w1")) ? LoadValue
                                                                                : LoadType;
        mark(m_loads->item(n.index, column), refusal.reason);
    } else if (n.list == QLatin1String("supports") && n.index >= 0) {
        const int row = supportRow(n.index);
        // A support's place is not typed but follows from the lengths, so a refusal of "at" marks
        // the length of the span that ends there. The support at A has no length to mark and gets
        // its support cell.
        const int column = n.key == QLatin1String("k")  ? SpanK
            : n.key == QLatin1String("kr")              ? SpanKr
            : n.key == QLatin1String("settlement")      ? SpanSettlement
            : (n.key == QLatin1String("at") && row > 0) ? SpanLength
                                                        : SpanSupport;
        if (row >= 0) {
            mark(m_spans->item(row, column), refusal.reason);
        }
    } else if (n.list == QLatin1String("beam.supports")) {
        mark(m_spans->item(0, SpanSupport), refusal.reason);
    } else if (n.list == QLatin1String("beam.length")) {
        // No cell holds the beam's whole length, so the first span's stands for it.
        mark(m_spans->item(std::min(1, m_spans->rowCount() - 1), SpanLength), refusal.reason);
    } else if (n.list == QLatin1String("beam.EI") && m_stiffness->currentIndex() != 2) {
        mark(m_stiffness->currentIndex() == 0 ? m_EI : m_E, refusal.reason);
    } else if (n.list == QLatin1String("beam.E")) {
        mark(m_stiffness->currentIndex() == 1 ? m_E : m_EI, refusal.reason);
    } else if (n.list == QLatin1String("beam.I")) {
        mark(m_I, refusal.reason);
    } else if (n.list == QLatin1String("beam.segments") && n.index >= 0 && n.index < m_segments->rowCount()) {
        const int column = n.key == QLatin1String("to") ? SegmentTo
            : n.key == QLatin1String("EI")              ? SegmentEI
                                                        : SegmentFrom;
        mark(m_segments->item(n.index, column), refusal.reason);
    } else if (n.list == QLatin1String("beam.hinges")) {
        mark(m_hinges, refusal.reason);
    } else if (n.list == QLatin1String("at")) {
        mark(m_at, refusal.reason);
    } else if (m_marks != nullptr && m_marks->first.isEmpty()) {
        m_marks->first = refusal.reason; // the beam as a whole: the status line alone
    }
}

// Keeps a refusal that came from elsewhere. check() shows it only when the cells read and the beam
// builds, leaves m_model empty while it stands, and the next edited() drops it.
void BeamEditor::showRefusal(const request::BeamRefusal& refusal)
{
    m_outside = refusal;
    check();
}

void BeamEditor::edited()
{
    for (RowTable* t : { m_spans, m_segments, m_loads }) {
        t->fitColumns();
    }
    // Both were about the beam before this edit and must go before check(), which would show them
    // again. changed() comes last, so its receivers find the marks and m_model up to date.
    m_outside.reset();
    m_note.clear();
    check();
    emit changed();
}

// Works in three steps: test the texts cell by cell, build the beam if they all read, then put the
// marks on the widgets. Sentences are gathered first and applied at the end, so a cell whose mark
// stays the same is not touched.
void BeamEditor::check()
{
    Marks marks;
    m_marks = &marks;

    // Spans and their supports.
    const int spanCount = m_spans->rowCount() - 1;
    for (int r = 0; r < m_spans->rowCount(); ++r) {
        const QString who = r == 0 ? tr("the support at A") : tr("the support at the end of span %1").arg(r);
        if (r > 0) {
            const QString span = tr("span %1").arg(r);
            const QString text = cellText(m_spans, r, SpanLength);
            QString problem = numberProblem(text, true, span, tr("its length"));
            if (problem.isEmpty()) {
                // numberProblem() has just found the text neither blank nor unreadable, so there
                // is a value to take.
                const double v = *request::parseNumber(text);
                if (!std::isfinite(v) || v <= 0) {
                    problem = tr("%1: the length must be a positive finite number").arg(span);
                }
            }
            mark(m_spans->item(r, SpanLength), problem);
        }
        const QString type = cellText(m_spans, r, SpanSupport);
        const bool free = type == none || type.isEmpty();
        if (!free && !request::supportTypeNamed(type)) {
            mark(m_spans->item(r, SpanSupport),
                tr("%1: %2 is not a support: none, pin, fixed or spring").arg(who, quoted(type)));
        }
        // The first and last rows are the ends of the beam and may be free, as overhangs; a row
        // between two spans may not. With three spans, rows 1 and 2 need a support and rows 0 and
        // 3 do not.
        if (free && r > 0 && r < spanCount) {
            mark(m_spans->item(r, SpanSupport),
                tr("between span %1 and span %2 the beam needs a support: pin, fixed or spring")
                    .arg(r)
                    .arg(r + 1));
        }
        const std::pair<int, QString> numbers[] = { { SpanK, tr("k") }, { SpanKr, tr("kr") },
            { SpanSettlement, tr("settlement") } };
        for (const auto& [column, what] : numbers) {
            const QString text = cellText(m_spans, r, column);
            QString problem = numberProblem(text, false, who, what);
            // request() skips a row without a support, so a number typed there would be lost
            // silently. It is marked instead.
            if (problem.isEmpty() && free && !text.trimmed().isEmpty()) {
                problem = tr("%1 is none, a free end: give it no %2").arg(who, what);
            }
            mark(m_spans->item(r, column), problem);
        }
    }

    // The stiffness.
    switch (m_stiffness->currentIndex()) {
    case 0:
        // An empty stiffness is no problem here, for EI as for E and I; the numbers of a segment,
        // below, are required.
        mark(m_EI, numberProblem(m_EI->text(), false, tr("the beam"), tr("EI")));
        break;
    case 1:
        mark(m_E, numberProblem(m_E->text(), false, tr("the beam"), tr("E")));
        mark(m_I, numberProblem(m_I->text(), false, tr("the beam"), tr("I")));
        break;
    default:
        for (int r = 0; r < m_segments->rowCount(); ++r) {
            const QString who = tr("segment %1").arg(r + 1);
            const std::pair<int, QString> cells[] = { { SegmentFrom, tr("its start 'from'") },
                { SegmentTo, tr("its end 'to'") }, { SegmentEI, tr("its EI") } };
            for (const auto& [column, what] : cells) {
                mark(m_segments->item(r, column),
                    numberProblem(cellText(m_segments, r, column), true, who, what));
            }
        }
        break;
    }
    mark(m_hinges, listProblem(m_hinges->text(), tr("the hinges")));

    // The loads.
    for (int r = 0; r < m_loads->rowCount(); ++r) {
        const QString who = tr("load %1").arg(r + 1);
        const std::optional<request::LoadType> t = request::loadTypeNamed(cellText(m_loads, r, LoadType));
        if (!t) {
            mark(m_loads->item(r, LoadType),
                tr("%1: %2 is not a load: point, uniform, linear or couple")
                    .arg(who, quoted(cellText(m_loads, r, LoadType))));
        }
        const bool linear = t == request::LoadType::Linear;
        const bool distributed = linear || t == request::LoadType::Uniform;
        const struct {
            int column;
            bool used;
            QString what;
        } cells[] = {
            { LoadValue, true, linear ? tr("w1") : tr("its value") },
            { LoadW2, linear, tr("w2") },
            { LoadAt, true, distributed ? tr("its start 'from'") : tr("its place 'at'") },
            { LoadTo, distributed, tr("its end 'to'") },
        };
        // Cells the type does not use are passed over, so text left from an earlier type does not
        // hold up the beam.
        for (const auto& c : cells) {
            if (c.used) {
                mark(m_loads->item(r, c.column),
                    numberProblem(cellText(m_loads, r, c.column), true, who, c.what));
            }
        }
    }
    mark(m_at, listProblem(m_at->text(), tr("the places for values")));

    // The beam as the request layer builds it, once every cell reads.
    m_model.reset();
    // With a marked cell request() would put 0 in its place, and a refusal of that 0 would tell
    // the user about a number nobody typed. m_model is emptied beforehand, so no older model
    // outlives a beam that has since been refused.
    if (marks.first.isEmpty()) {
        auto built = request::build(request());
        // The beam's own refusal goes before one from outside, which is looked at only when the
        // build succeeds.
        if (const auto* refused = std::get_if<request::BeamRefusal>(&built)) {
            markItem(*refused);
        } else if (m_outside) {
            markItem(*m_outside);
        } else {
            m_model.emplace(std::move(std::get<request::Model>(built)));
        }
    }
    // marks is a local of this call, so the pointer must not outlast it.
    m_marks = nullptr;

    // Put the marks wanted on, and take the others off.
    m_filling = true;
    // m_filling is up for this loop because setting a mark raises itemChanged, which would lead
    // through edited() back into check().
    for (RowTable* table : { m_spans, m_segments, m_loads }) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QTableWidgetItem* it = table->item(r, c);
                if (it == nullptr) {
                    continue;
                }
                // A cell without a mark gives an empty sentence here, so the same comparison
                // serves to put marks on, change them and take them off.
                const QString wanted = marks.cells.value(it);
                if (it->data(markRole).toString() == wanted) {
                    continue;
                }
                it->setData(markRole, wanted);
                // An empty brush gives the cell its usual background back.
                it->setBackground(wanted.isEmpty() ? QBrush() : QBrush(refusedBackground));
                it->setToolTip(plainTip(wanted.isEmpty() ? it->data(tipRole).toString() : wanted));
            }
        }
    }
    m_filling = false;
    for (QLineEdit* field : { m_EI, m_E, m_I, m_hinges, m_at }) {
        const QString wanted = marks.fields.value(field);
        field->setStyleSheet(wanted.isEmpty() ? QString() : refusedLook());
        field->setToolTip(plainTip(wanted.isEmpty() ? field->property("baseTip").toString() : wanted));
    }
    m_problem = marks.first;
    // A problem goes before the note, which comes back into view if the problem goes without an
    // edit, as after setUnits().
    setStatus(m_problem.isEmpty() ? m_note : m_problem);
}

void BeamEditor::setStatus(const QString& sentence)
{
    // The cast relies on the constructor, which puts a StatusLine into m_status before the first
    // check().
    static_cast<StatusLine*>(m_status)->setSentence(sentence);
}

void BeamEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QBoxLayout::Direction wanted =
        width() >= sideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction is set only when it changes, so that an ordinary resize does not have the
    // layout worked out anew.
    if (m_columns != nullptr && m_columns->direction() != wanted) {
        m_columns->setDirection(wanted);
    }
}

} // namespace beammode
