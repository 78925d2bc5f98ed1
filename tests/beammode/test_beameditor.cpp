// The beam editor driven as a user drives it: cells typed by keys, rows
// added, moved and removed by buttons and shortcuts, bad cells marked with
// their sentence, and a beam set and read back unchanged.

#include "beammode_fixture.h"

#include "beammode/beameditor.h"
#include "beammode/decimalsum.h"
#include "request/numberparse.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace beammodetest;
using request::BeamRequest;
using request::LoadRequest;
using request::LoadType;
using request::SupportRequest;
using request::SupportType;

namespace {

// The spans table's columns and the loads table's.
enum { Length, EndsAt, Support, K, Kr, Settlement };
// Both enums are unscoped, so their values pass as plain ints to the table's calls. QCOMPARE and
// the data rows deduce their types, which is why those places cast with int(). The order must
// match the columns on screen.
enum { Type, Value, W2, At, To };

// A beam on three supports with an overhang of 4 at B: pins at 0 and 6,
// a point load, a uniform load over the whole length and a linear one.
BeamRequest overhangingBeam()
{
    // Many tests rest on these numbers: sentences quote L = 10, and loads 1, 2 and 3 are point,
    // uniform and linear in that order. In the spans table it fills three rows: A at 0, span 1
    // ending on the pin at 6, and span 2 of length 4 with a free end at 10.
    BeamRequest b;
    b.length = 10;
    b.EI = 1000;
    b.supports = { { 0, SupportType::Pin, {}, {}, {} }, { 6, SupportType::Pin, {}, {}, {} } };
    LoadRequest point;
    point.type = LoadType::Point;
    point.value = 5;
    point.at = 3;
    LoadRequest uniform;
    uniform.type = LoadType::Uniform;
    uniform.value = 2;
    uniform.from = 0;
    uniform.to = 10;
    LoadRequest linear;
    linear.type = LoadType::Linear;
    linear.w1 = 1;
    linear.w2 = 3;
    linear.from = 2;
    linear.to = 8;
    b.loads = { point, uniform, linear };
    return b;
}

// A shown editor with its named controls looked up once. The pointers belong to the editor's
// widget tree and are valid as long as this struct lives; child() ends the program if a name is
// missing, so none of them is null.
struct Editor {
    beammode::BeamEditor editor;
    QTableWidget* spans;
    QTableWidget* loads;
    QLineEdit* EI;
    QLineEdit* hinges;
    QLineEdit* at;
    QLabel* status;

    Editor()
    {
        // Keys go to the focus widget, and there is none until the window is active. Tests that
        // send keys therefore wait with qWaitForWindowActive first; tests that set texts directly
        // do not need to.
        editor.resize(1100, 650);
        editor.show();
        editor.activateWindow();
        spans = child<QTableWidget>(&editor, "spans");
        loads = child<QTableWidget>(&editor, "loads");
        EI = child<QLineEdit>(&editor, "EI");
        hinges = child<QLineEdit>(&editor, "hinges");
        at = child<QLineEdit>(&editor, "at");
        status = child<QLabel>(&editor, "status");
    }

    // The sentence is taken from the label's tool tip, not from its visible text, and is compared
    // whole with what problem() returns.
    QString statusSentence() const { return status->toolTip(); }
};

// Opens a cell by typing into it, as a user does: the keys, then Enter.
void typeCell(QTableWidget* table, int row, int column, const QString& text)
{
    // The focus has to be on the table before the first key, since type() and key() send to
    // whatever has it.
    table->setFocus();
    table->setCurrentCell(row, column);
    if (text.isEmpty()) {
        // With no text there is no key that would open the cell, so Return opens it and the old
        // content is selected and deleted. If what opened is not a line edit, nothing is cleared.
        key(Qt::Key_Return);
        QWidget* editor = QApplication::focusWidget();
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->selectAll();
            key(Qt::Key_Backspace);
        }
    } else {
        type(text);
    }
    // Commits the cell. key() handles the pending events before it returns, so the caller can read
    // the new value at once.
    key(Qt::Key_Return);
}

// Replaces a field's text by keys. No Return follows, so a test that reads the request afterwards
// relies on the editor taking the text as it is typed, half-finished numbers such as "2e" on the
// way to "2e4" included.
void typeField(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    key(Qt::Key_Backspace);
    type(text);
}

// A support with its place and type alone; stiffnesses and settlement keep their defaults, as the
// editor must leave them when their cells are empty.
SupportRequest support(double at, SupportType type)
{
    SupportRequest s;
    s.at = at;
    s.type = type;
    return s;
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name without the ending. The tests share no state: each call, and so each data row,
// builds its own Editor.
class BeamEditorTest : public QObject {
    Q_OBJECT

private slots:
    void a_two_span_beam_with_an_overhang_is_typed_through_the_tables();
    void keyboard_alone_enters_and_rearranges_a_beam();
    void tab_walks_the_cells_that_can_be_edited_and_leaves_the_table();
    void a_bad_cell_is_marked_with_its_sentence_data();
    void a_bad_cell_is_marked_with_its_sentence();
    void the_mark_goes_when_the_cell_is_put_right();
    void a_refusal_from_outside_marks_its_part_until_the_next_edit();
    void a_many_span_beam_reads_back_as_it_was_set_data();
    void a_many_span_beam_reads_back_as_it_was_set();
    void supports_stand_at_the_exact_sums_of_the_typed_lengths_data();
    void supports_stand_at_the_exact_sums_of_the_typed_lengths();
    void a_support_the_table_cannot_hold_is_named();
    void units_name_the_columns_and_keep_the_numbers();
    void tab_goes_through_the_editor_in_reading_order();
    void segments_are_typed_each_from_where_the_last_ends();
    void a_typed_text_shows_as_it_stands_in_its_tool_tip();
};

// Starts from the new editor's two rows, A and span 1, and ends by comparing the whole request
// with one built by hand, so a field that the editor fills without being asked shows up as a
// difference too.
void BeamEditorTest::a_two_span_beam_with_an_overhang_is_typed_through_the_tables()
{
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.editor));
    e.editor.setUnits(QStringLiteral("kN-m"));
    // Created after setUnits, so it counts what the typing causes and not the change of units.
    QSignalSpy changed(&e.editor, &beammode::BeamEditor::changed);

    typeCell(e.spans, 0, Support, QStringLiteral("p"));
    typeCell(e.spans, 1, Length, QStringLiteral("6"));
    typeCell(e.spans, 1, Support, QStringLiteral("p"));
    key(Qt::Key_Insert); // a span after span 1, of its length, on a pin
    QCOMPARE(e.spans->rowCount(), 3);
    typeCell(e.spans, 2, Length, QStringLiteral("4.5"));
    key(Qt::Key_Insert);
    typeCell(e.spans, 3, Length, QStringLiteral("1.5"));
    // An inserted span comes on a pin; the overhang needs its end set free by hand, or the request
    // would hold a fourth support at 12.
    typeCell(e.spans, 3, Support, QStringLiteral("n"));
    // The end is the running sum of the lengths: 6 + 4.5 + 1.5 = 12.
    QCOMPARE(cell(e.spans, 3, EndsAt), QStringLiteral("12"));
    typeField(e.EI, QStringLiteral("35000"));

    // The table has no rows yet, so the focus alone is enough for Insert to add the first load.
    e.loads->setFocus();
    key(Qt::Key_Insert);
    typeCell(e.loads, 0, Type, QStringLiteral("u"));
    typeCell(e.loads, 0, Value, QStringLiteral("12"));
    typeCell(e.loads, 0, At, QStringLiteral("0"));
    typeCell(e.loads, 0, To, QStringLiteral("12"));
    key(Qt::Key_Insert);
    typeCell(e.loads, 1, Type, QStringLiteral("p"));
    typeCell(e.loads, 1, Value, QStringLiteral("20"));
    typeCell(e.loads, 1, At, QStringLiteral("12"));
    // One field holds several places, separated here by a semicolon and a blank; they come back as
    // the two numbers 3 and 10.5.
    typeField(e.at, QStringLiteral("3; 10.5"));

    BeamRequest expected;
    expected.units = QStringLiteral("kN-m");
    expected.unitsGiven = true;
    expected.length = 12;
    expected.EI = 35000;
    expected.supports = { support(0, SupportType::Pin), support(6, SupportType::Pin),
        support(10.5, SupportType::Pin) };
    LoadRequest udl;
    udl.type = LoadType::Uniform;
    udl.value = 12;
    udl.from = 0;
    udl.to = 12;
    LoadRequest tip;
    tip.type = LoadType::Point;
    tip.value = 20;
    tip.at = 12;
    expected.loads = { udl, tip };
    expected.at = { 3, 10.5 };
    QCOMPARE(e.editor.request(), expected);
    QCOMPARE(e.editor.problem(), QString());
    QVERIFY(changed.count() > 0);
    // build() returns a variant. Holding a Model means the request layer accepts the typed beam,
    // which the comparison above does not tell.
    QVERIFY(std::holds_alternative<request::Model>(request::build(e.editor.request())));
}

// Goes through one beam from cantilever to simple beam, each step starting from the state the last
// one left, so the steps cannot be reordered. setCurrentCell stands in for arrow keys where the
// way to a cell is not what is tested.
void BeamEditorTest::keyboard_alone_enters_and_rearranges_a_beam()
{
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.editor));
    // A fixed end at A and a span of 5 free at its end: a cantilever.
    e.spans->setFocus();
    e.spans->setCurrentCell(0, Support);
    type(QStringLiteral("f"));
    key(Qt::Key_Tab); // commits, and opens k
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab); // past kr and settlement onto span 1's length
    // Four Tabs from A's support: k, kr, settlement, then over the row's end to span 1's length,
    // because the row of A has no length of its own.
    QCOMPARE(e.spans->currentRow(), 1);
    QCOMPARE(e.spans->currentColumn(), int(Length));
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    QCOMPARE(cell(e.spans, 0, Support), QStringLiteral("fixed"));
    QCOMPARE(cell(e.spans, 1, Length), QStringLiteral("5"));

    // Up to A's support, Enter opens it, a key picks pin.
    key(Qt::Key_Up);
    QCOMPARE(e.spans->currentRow(), 0);
    e.spans->setCurrentCell(0, Support);
    key(Qt::Key_Return);
    type(QStringLiteral("p"));
    key(Qt::Key_Return);
    QCOMPARE(cell(e.spans, 0, Support), QStringLiteral("pin"));

    // Insert adds a span, Delete takes it away again.
    e.spans->setCurrentCell(1, Length);
    // The new span copies the length of the one it follows, so row 2 shows 5 before anything is
    // typed into it.
    key(Qt::Key_Insert);
    QCOMPARE(e.spans->rowCount(), 3);
    QCOMPARE(cell(e.spans, 2, Length), QStringLiteral("5"));
    key(Qt::Key_Delete);
    QCOMPARE(e.spans->rowCount(), 2);
    e.spans->setCurrentCell(0, Length);
    key(Qt::Key_Delete); // the row of A stays
    QCOMPARE(e.spans->rowCount(), 2);
    // Span 1 still ends free from the cantilever, and A is now a pin. Without a second support the
    // beam would not stand, and the check for no problem at the end would fail.
    e.spans->setCurrentCell(1, Support);
    type(QStringLiteral("p"));
    key(Qt::Key_Return);

    // Loads: Insert, typed cells, Ctrl+D, Alt+Up, Alt+Down, Delete.
    e.loads->setFocus();
    key(Qt::Key_Insert);
    QCOMPARE(e.loads->rowCount(), 1);
    // Insert leaves the current cell on the value, so the number can be typed straight away; the
    // type is already there, a point load.
    QCOMPARE(e.loads->currentColumn(), int(Value));
    type(QStringLiteral("10"));
    key(Qt::Key_Tab); // onto the place: w2 of a point load is skipped
    QCOMPARE(e.loads->currentColumn(), int(At));
    type(QStringLiteral("2"));
    key(Qt::Key_Return);
    // Duplicates the load and moves to the copy in the same column, so the 4 typed next changes
    // the copy's place and leaves the first load at 2.
    key(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(e.loads->rowCount(), 2);
    QCOMPARE(e.loads->currentRow(), 1);
    QCOMPARE(e.loads->currentColumn(), int(At));
    type(QStringLiteral("4"));
    key(Qt::Key_Return);
    // Reads both cells anew at each call. The two loads differ in place alone, so the pair of
    // places shows their order.
    const auto places = [&] { return QStringList { cell(e.loads, 0, At), cell(e.loads, 1, At) }; };
    QCOMPARE(places(), (QStringList { QStringLiteral("2"), QStringLiteral("4") }));
    // The current row follows the moved load. From 2, 4 on row 1 it gives 4, 2 on row 0; the next
    // press has nowhere to go; Alt+Down brings back 2, 4 on row 1. Delete then removes the load at
    // 4.
    key(Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(places(), (QStringList { QStringLiteral("4"), QStringLiteral("2") }));
    QCOMPARE(e.loads->currentRow(), 0);
    key(Qt::Key_Up, Qt::AltModifier); // at the top already
    QCOMPARE(places(), (QStringList { QStringLiteral("4"), QStringLiteral("2") }));
    key(Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(places(), (QStringList { QStringLiteral("2"), QStringLiteral("4") }));
    QCOMPARE(e.loads->currentRow(), 1);
    key(Qt::Key_Delete);
    QCOMPARE(e.loads->rowCount(), 1);
    QCOMPARE(cell(e.loads, 0, At), QStringLiteral("2"));

    // Both ends pinned, typed EI: a simple beam of 5 with 10 at 2.
    typeField(e.EI, QStringLiteral("2e4"));
    const BeamRequest b = e.editor.request();
    QCOMPARE(b.length, 5.0);
    QCOMPARE(b.supports.size(), std::size_t(2));
    // A stands at 0, so the second support stands at span 1's length, 5.
    QCOMPARE(b.supports[1].at, 5.0);
    QCOMPARE(b.loads.size(), std::size_t(1));
    QCOMPARE(b.loads[0].value, 10.0);
    QCOMPARE(b.loads[0].at, 2.0);
    QCOMPARE(e.editor.problem(), QString());
}

// Tab stops at the cells that can be typed into and skips the rest, in both directions, across row
// ends and out of the table.
void BeamEditorTest::tab_walks_the_cells_that_can_be_edited_and_leaves_the_table()
{
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.editor));
    e.editor.setRequest(overhangingBeam());
    // The last load is linear: every cell of its row can be edited; the
    // point load above it has no w2 and no end.
    e.loads->setFocus();
    e.loads->setCurrentCell(0, Value);
    // From the point load's value, Tab passes w2 to the place; the next one passes the missing end
    // and lands on the type of the row below. Backtab undoes that last step, skipping the end
    // again.
    key(Qt::Key_Tab);
    QCOMPARE(e.loads->currentColumn(), int(At));
    key(Qt::Key_Tab);
    QCOMPARE(e.loads->currentRow(), 1);
    QCOMPARE(e.loads->currentColumn(), int(Type));
    key(Qt::Key_Backtab);
    QCOMPARE(e.loads->currentRow(), 0);
    QCOMPARE(e.loads->currentColumn(), int(At));
    // From the last cell, Tab leaves the table (while editing, too).
    e.loads->setCurrentCell(2, To);
    key(Qt::Key_Return);
    // While a cell is edited the focus is on a widget inside the table, not on the table itself,
    // hence the ancestor test. The same test after Tab proves that neither has it.
    QVERIFY(e.loads->isAncestorOf(QApplication::focusWidget()));
    key(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != e.loads);
    QVERIFY(!e.loads->isAncestorOf(QApplication::focusWidget()));
    // Opening a cell and leaving it with Tab, without typing, must not alter the beam.
    QCOMPARE(e.editor.request(), overhangingBeam());
    // The row of A has no length to type: Tab from its settlement goes to
    // span 1's length, and Shift+Tab from there comes back.
    e.spans->setFocus();
    e.spans->setCurrentCell(0, Settlement);
    key(Qt::Key_Tab);
    QCOMPARE(e.spans->currentRow(), 1);
    QCOMPARE(e.spans->currentColumn(), int(Length));
    key(Qt::Key_Tab); // "Ends at" is worked out, not typed
    QCOMPARE(e.spans->currentColumn(), int(Support));
}

// Each row is one wrong edit to overhangingBeam(). Row and column are -1 for a line edit, which
// has no cells. The mark has its own position because it can land beside the edited cell. In the
// sentences "span n" is table row n, as row 0 is A, while "load n" is row n - 1.
void BeamEditorTest::a_bad_cell_is_marked_with_its_sentence_data()
{
    QTest::addColumn<QString>("control"); // a table or a field
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("markedRow"); // where the mark lands
    QTest::addColumn<int>("markedColumn");
    QTest::addColumn<QString>("sentence");
    const QString spans = QStringLiteral("spans");
    const QString loads = QStringLiteral("loads");
    // Cells that cannot be read.
    QTest::addRow("a length that is not a number")
        << spans << 1 << int(Length) << "6m" << 1 << int(Length) << "span 1: its length '6m' is not a number";
    // An empty cell has its own sentence, which asks for the length where an unreadable text is
    // quoted back.
    QTest::addRow("an empty length") << spans << 1 << int(Length) << "" << 1 << int(Length)
                                     << "span 1 needs its length";
    QTest::addRow("a negative length") << spans << 2 << int(Length) << "-4" << 2 << int(Length)
                                       << "span 2: the length must be a positive finite number";
    QTest::addRow("a zero length") << spans << 2 << int(Length) << "0" << 2 << int(Length)
                                   << "span 2: the length must be a positive finite number";
    // "inf" gets the sentence for a number out of range, not the one for a text that cannot be
    // read.
    QTest::addRow("an infinite length") << spans << 1 << int(Length) << "inf" << 1 << int(Length)
                                        << "span 1: the length must be a positive finite number";
    // Row 1 is the pin at 6, the one support between the two spans; "none" is a known type but is
    // allowed at the beam's ends alone.
    QTest::addRow("no support between spans")
        << spans << 1 << int(Support) << "none" << 1 << int(Support)
        << "between span 1 and span 2 the beam needs a support: pin, fixed or spring";
    // A's support is a pin, yet a text in its k is still read and refused.
    QTest::addRow("k that is not a number")
        << spans << 0 << int(K) << "x" << 0 << int(K) << "the support at A: k 'x' is not a number";
    // Row 2 is the free end at 10. The 5 reads as a number; what is wrong is that there is no
    // support there to settle.
    QTest::addRow("a settlement on a free end")
        << spans << 2 << int(Settlement) << "5" << 2 << int(Settlement)
        << "the support at the end of span 2 is none, a free end: give it no settlement";
    QTest::addRow("a support type not known")
        << spans << 1 << int(Support) << "roller" << 1 << int(Support)
        << "the support at the end of span 1: 'roller' is not a support: none, pin, fixed or spring";
    QTest::addRow("a load type not known")
        << loads << 2 << int(Type) << "moving" << 2 << int(Type)
        << "load 3: 'moving' is not a load: point, uniform, linear or couple";
    QTest::addRow("a load's value that is not a number")
        << loads << 0 << int(Value) << "five" << 0 << int(Value)
        << "load 1: its value 'five' is not a number";
    // A comma is not taken as a decimal point, so "2,5" is refused whole instead of being read as
    // 2 or as 25.
    QTest::addRow("a decimal comma") << loads << 0 << int(Value) << "2,5" << 0 << int(Value)
                                     << "load 1: its value '2,5' is not a number";
    QTest::addRow("a point load without its place")
        << loads << 0 << int(At) << "" << 0 << int(At) << "load 1 needs its place 'at'";
    QTest::addRow("a uniform load without its end")
        << loads << 1 << int(To) << "" << 1 << int(To) << "load 2 needs its end 'to'";
    QTest::addRow("a linear load's w2")
        << loads << 2 << int(W2) << "1..2" << 2 << int(W2) << "load 3: w2 '1..2' is not a number";
    QTest::addRow("EI that is not a number")
        << "EI" << -1 << -1 << "abc" << -1 << -1 << "the beam: EI 'abc' is not a number";
    // The field is split at the blank: 3 reads, and the sentence names the part that does not.
    QTest::addRow("a hinge that is not a number")
        << "hinges" << -1 << -1 << "3 x" << -1 << -1 << "the hinges: 'x' is not a number";
    // The comma does not separate places either; the sentence quotes '1,5' as one text.
    QTest::addRow("a place for values with a decimal comma")
        << "at" << -1 << -1 << "1,5" << -1 << -1 << "the places for values: '1,5' is not a number";
    // Cells that read, but make a beam the request layer refuses: the mark
    // lands on the part it names.
    QTest::addRow("a load beyond the end") << loads << 0 << int(At) << "12" << 0 << int(At)
                                           << "load 1: its place x = 12 lies beyond the beam's end L = 10";
    // The support cell is edited, but the mark goes to the k beside it, the cell that has to be
    // filled. It is "support 2" because the supports are counted from A.
    QTest::addRow("a spring without its stiffness") << spans << 1 << int(Support) << "spring" << 1 << int(K)
                                                    << "support 2: a spring needs its stiffness k";
    // Uniform load 2 starts at 0, so an end of 0 leaves it no length. The sentence is about the
    // start, so the mark goes to At, not to the edited To.
    QTest::addRow("a load ending where it starts") << loads << 1 << int(To) << "0" << 1 << int(At)
                                                   << "load 2: its start x = 0 is not before its end x = 0";
    QTest::addRow("no EI") << "EI" << -1 << -1 << "" << -1 << -1
                           << "the beam needs its EI (or E and I, or segments)";
    // L itself is already refused, since a hinge must lie strictly inside the beam.
    QTest::addRow("a hinge at the end")
        << "hinges" << -1 << -1 << "10" << -1 << -1
        << "hinge 1 at x = 10 is not inside the beam: a hinge lies strictly between x = 0 and L = 10";
    QTest::addRow("a place for values beyond the end")
        << "at" << -1 << -1 << "11" << -1 << -1
        << "the asked place 1: x = 11 lies beyond the beam's end L = 10";
}

void BeamEditorTest::a_bad_cell_is_marked_with_its_sentence()
{
    QFETCH(QString, control);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, markedRow);
    QFETCH(int, markedColumn);
    QFETCH(QString, sentence);
    Editor e;
    e.editor.setRequest(overhangingBeam());
    // The beam must be good before the edit, otherwise the sentence checked below could come from
    // something else.
    QCOMPARE(e.editor.problem(), QString());
    if (row >= 0) {
        // The control's name in the data is its object name. The temporary byte array lives until
        // the end of the statement, so the pointer is good for the whole call of child().
        QTableWidget* table = child<QTableWidget>(&e.editor, control.toLatin1().constData());
        // Sets the item's text directly, without keys or a cell editor, so no active window is
        // needed. The item must exist, which holds for the cells listed in the data.
        table->item(row, column)->setText(text);
        QVERIFY(marked(table, markedRow, markedColumn));
        QCOMPARE(cellTip(table, markedRow, markedColumn), sentence);
        // One mark: the sentence's cell alone.
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QCOMPARE(marked(table, r, c), r == markedRow && c == markedColumn);
            }
        }
    } else {
        QLineEdit* field = child<QLineEdit>(&e.editor, control.toLatin1().constData());
        field->setText(text);
        // QLineEdit's setText sends textChanged but not textEdited, which is kept for the user's
        // edits, so it is sent by hand here.
        emit field->textEdited(text);
        QVERIFY(marked(field));
        QCOMPARE(field->toolTip(), sentence);
    }
    // The same sentence has to appear in three places: on the marked part, from problem() and in
    // the status line.
    QCOMPARE(e.editor.problem(), sentence);
    QCOMPARE(e.statusSentence(), sentence);
}

void BeamEditorTest::the_mark_goes_when_the_cell_is_put_right()
{
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.editor));
    e.editor.setRequest(overhangingBeam());
    // A cell that does not read, then one the request layer refuses, each
    // typed wrong and then right.
    const struct {
        int row, column;
        const char* wrong;
        const char* right;
    } steps[] = { { 1, Length, "6..", "6" }, { 0, At, "11", "9" } };
    for (const auto& s : steps) {
        // The column picks the table: Length is 0 and means the spans, At is 3 and means the
        // loads. Type is 0 as well, so a step for the loads' first column would go to the spans
        // table.
        QTableWidget* table = s.column == Length ? e.spans : e.loads;
        // "6.." cannot be read at all; "11" reads, but lies beyond the end at 10. The right values
        // 6 and 9 clear the mark by the same two ways.
        typeCell(table, s.row, s.column, QString::fromLatin1(s.wrong));
        QVERIFY(marked(table, s.row, s.column));
        QVERIFY(!e.editor.problem().isEmpty());
        typeCell(table, s.row, s.column, QString::fromLatin1(s.right));
        QVERIFY(!marked(table, s.row, s.column));
        // A cell that is right may still have some tool tip; what must be gone is the complaint.
        QCOMPARE(cellTip(table, s.row, s.column).contains(QStringLiteral("is not")), false);
        QCOMPARE(e.editor.problem(), QString());
        QCOMPARE(e.statusSentence(), QString());
    }
    // A field.
    typeField(e.EI, QStringLiteral("1e"));
    QVERIFY(marked(e.EI));
    typeField(e.EI, QStringLiteral("1e3"));
    QVERIFY(!marked(e.EI));
    QCOMPARE(e.editor.problem(), QString());
}

// showRefusal takes a sentence and the path of the part it is about. The indices count from 0:
// supports[1] is row 1 of the spans, whose row 0 is A, and loads[2].w2 is row 2, column w2. A
// later refusal takes the place of the earlier one, mark included.
void BeamEditorTest::a_refusal_from_outside_marks_its_part_until_the_next_edit()
{
    Editor e;
    e.editor.setRequest(overhangingBeam());
    // The second support is the row of span 1's end.
    e.editor.showRefusal({ QStringLiteral("the beam is a mechanism"), QStringLiteral("supports[1]") });
    QVERIFY(marked(e.spans, 1, Support));
    QCOMPARE(e.editor.problem(), QStringLiteral("the beam is a mechanism"));
    e.editor.showRefusal({ QStringLiteral("load 3 is wrong"), QStringLiteral("loads[2].w2") });
    QVERIFY(!marked(e.spans, 1, Support));
    QVERIFY(marked(e.loads, 2, W2));
    // The beam as a whole: the status line alone.
    e.editor.showRefusal({ QStringLiteral("the beam can turn as a whole"), QStringLiteral("beam") });
    QCOMPARE(e.statusSentence(), QStringLiteral("the beam can turn as a whole"));
    QVERIFY(!marked(e.loads, 2, W2));
    // The value was 5, so this is a real change, and a good one. It clears a refusal about the
    // whole beam, not just one about this cell.
    e.loads->item(0, Value)->setText(QStringLiteral("6"));
    QCOMPARE(e.editor.problem(), QString());
    QCOMPARE(e.statusSentence(), QString());
}

namespace {

// A beam of ten spans with springs, rotational springs and settlements, a
// hinge, fifty loads of every type and places for values, at decimal places
// that a sum of doubles would not hit.
BeamRequest manySpans(int stiffness)
{
    BeamRequest b;
    b.units = QStringLiteral("kN-m");
    b.unitsGiven = true;
    b.title = QStringLiteral("Ten spans");
    b.engineer = QStringLiteral("A. N. Engineer");
    // The place of the current support. The spans are 2.3, 2.4, 2.5 and so on up to 3.2, giving
    // supports at 0, 2.3, 4.7, 7.2 and at last 27.5.
    double x = 0;
    const SupportType types[] = { SupportType::Pin, SupportType::Fixed, SupportType::Spring };
    // Eleven supports bound ten spans.
    for (int i = 0; i <= 10; ++i) {
        SupportRequest s;
        s.at = x;
        s.type = types[i % 3];
        if (s.type == SupportType::Spring) {
            s.k = 1.5e4 + i;
        }
        // With the types cycling by three, this meets i = 5, a spring, and i = 9, a pin; i = 1 is
        // fixed and is left out.
        if (i % 4 == 1 && s.type != SupportType::Fixed) {
            s.kr = 250.25;
        }
        // Meets i = 0, with a settlement of 0, and i = 10, with 1; i = 5 is a spring and is left
        // out.
        if (i % 5 == 0 && s.type != SupportType::Spring) {
            s.settlement = 0.1 * i;
        }
        b.supports.push_back(s);
        // Rounds the sum to 12 digits and reads it back, so x is the double of the short decimal
        // and not one that carries the error of the additions, as a place read from a request
        // would be.
        x = request::parseNumber(QString::number(x + 2.3 + 0.1 * i, 'g', 12)).value();
    }
    b.length = b.supports.back().at;
    switch (stiffness) {
    case 0:
        b.EI = 4.2e4;
        break;
    case 1:
        b.E = 2e8;
        b.I = 2.1e-4;
        break;
    default:
        // The segments meet at 10.3 and end at the beam's length, so no stretch is without an EI.
        b.segments = { { 0, 10.3, 4e4 }, { 10.3, b.length, 3.3e4 } };
        break;
    }
    b.hinges = { 3.45, 17.05 };
    for (int i = 0; i < 50; ++i) {
        LoadRequest l;
        // Relies on the four load types having the values 0 to 3.
        l.type = static_cast<LoadType>(i % 4);
        // The last place is 0.3 * 49 + 0.1 = 14.8, and a linear load there ends at 18.8, well
        // within 27.5. With more loads or shorter spans this has to be checked again, or the beam
        // is refused.
        const double place = 0.3 * i + 0.1;
        switch (l.type) {
        case LoadType::Point:
        case LoadType::Couple:
            l.value = i % 3 == 0 ? -7.25 : 12.5 + i;
            l.at = place;
            break;
        case LoadType::Uniform:
            l.value = 3.3;
            l.from = place;
            l.to = place + 1.7;
            break;
        case LoadType::Linear:
            l.w1 = 0;
            l.w2 = 8.8;
            l.from = place;
            l.to = place + 4;
            break;
        }
        b.loads.push_back(l);
    }
    b.at = { 0.5, 7.75, 20 };
    return b;
}

} // namespace

void BeamEditorTest::a_many_span_beam_reads_back_as_it_was_set_data()
{
    QTest::addColumn<int>("stiffness");
    QTest::addRow("EI") << 0;
    QTest::addRow("E and I") << 1;
    QTest::addRow("segments") << 2;
}

void BeamEditorTest::a_many_span_beam_reads_back_as_it_was_set()
{
    QFETCH(int, stiffness);
    const BeamRequest beam = manySpans(stiffness);
    // Makes sure the beam itself is accepted, so a problem reported below would come from the
    // editor's handling of it.
    QVERIFY(std::holds_alternative<request::Model>(request::build(beam)));
    Editor e;
    QSignalSpy changed(&e.editor, &beammode::BeamEditor::changed);
    e.editor.setRequest(beam);
    // Filling 61 table rows and the fields must reach listeners as a single change, not one for
    // each cell.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(e.spans->rowCount(), 11);
    QCOMPARE(e.loads->rowCount(), 50);
    QCOMPARE(e.editor.request(), beam);
    QCOMPARE(e.editor.problem(), QString());
    // A second editor given the first one's beam holds the same.
    Editor again;
    again.editor.setRequest(e.editor.request());
    QCOMPARE(again.editor.request(), beam);
}

// Each row gives the lengths as typed, the decimal their sum must come to, and the lengths a
// second editor shows when it works them out from the support places. The last list differs from
// the first where the typed form is not the plain one.
void BeamEditorTest::supports_stand_at_the_exact_sums_of_the_typed_lengths_data()
{
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QString>("end"); // the decimal the last support stands at
    QTest::addColumn<QStringList>("shown"); // the lengths once the beam is set again
    // Added as doubles, 0.1 and 0.2 give 0.30000000000000004, which is not the double that "0.3"
    // reads as.
    QTest::addRow("0.1 and 0.2") << QStringList { "0.1", "0.2" } << "0.3" << QStringList { "0.1", "0.2" };
    QTest::addRow("three tenths") << QStringList { "0.1", "0.1", "0.1" } << "0.3"
                                  << QStringList { "0.1", "0.1", "0.1" };
    QTest::addRow("an exponent") << QStringList { "1e-3", "2.5" } << "2.501"
                                 << QStringList { "0.001", "2.5" };
    QTest::addRow("underscores") << QStringList { "1_000", "0.5" } << "1000.5"
                                 << QStringList { "1000", "0.5" };
    // The first length is 3.1 in Arabic-Indic digits; it is shown again in ASCII digits.
    QTest::addRow("Arabic-Indic digits")
        << QStringList { QString::fromUtf8("\u0663.\u0661"), "0.2" } << "3.3" << QStringList { "3.1", "0.2" };
    // The sum needs eleven digits, from 100000 down to the fifth decimal, and the small length
    // must survive being worked out again as a difference of places.
    QTest::addRow("far apart") << QStringList { "1e5", "1e-5" } << "100000.00001"
                               << QStringList { "100000", "0.00001" };
    QTest::addRow("large") << QStringList { "2.5e30", "5e29" } << "3e30" << QStringList { "2.5e30", "5e29" };
}

void BeamEditorTest::supports_stand_at_the_exact_sums_of_the_typed_lengths()
{
    QFETCH(QStringList, lengths);
    QFETCH(QString, end);
    QFETCH(QStringList, shown);
    Editor e;
    auto* add = child<QPushButton>(&e.editor, "addSpan");
    // A new editor already has one span, so one click fewer than there are lengths; three lengths
    // take two clicks and give four rows with A.
    for (int i = 1; i < lengths.size(); ++i) {
        add->click();
    }
    QCOMPARE(e.spans->rowCount(), lengths.size() + 1);
    // A and every span end get a pin, so the request holds one support more than there are lengths
    // and the last one stands at the full sum.
    e.spans->item(0, Support)->setText(QStringLiteral("pin"));
    for (int i = 0; i < lengths.size(); ++i) {
        e.spans->item(i + 1, Support)->setText(QStringLiteral("pin"));
        e.spans->item(i + 1, Length)->setText(lengths.at(i));
    }
    const BeamRequest b = e.editor.request();
    QCOMPARE(b.supports.size(), std::size_t(lengths.size() + 1));
    QCOMPARE(b.supports.back().at, request::parseNumber(end).value());
    QCOMPARE(b.length, request::parseNumber(end).value());
    // And back: the lengths shown give the same places.
    Editor again;
    again.editor.setRequest(b);
    QCOMPARE(again.editor.request().supports, b.supports);
    QStringList lengthsShown;
    for (int r = 1; r < again.spans->rowCount(); ++r) {
        lengthsShown << cell(again.spans, r, Length);
    }
    QCOMPARE(lengthsShown, shown);
}

void BeamEditorTest::a_support_the_table_cannot_hold_is_named()
{
    BeamRequest b = overhangingBeam();
    // Support 3 lies past the end at 10, and support 4 shares x = 6 with the pin that is already
    // support 2. The numbers in the sentences are their positions in this list, counted from 1.
    b.supports.push_back(support(12, SupportType::Pin));
    b.supports.push_back(support(6, SupportType::Fixed));
    Editor e;
    e.editor.setRequest(b);
    const QString status = e.statusSentence();
    QVERIFY2(
        status.contains(QStringLiteral("support 3 at x = 12 lies outside the beam")), qPrintable(status));
    QVERIFY2(
        status.contains(QStringLiteral("support 4 at x = 6 stands where another does")), qPrintable(status));
    // The two supports are left out and the rest of the beam is kept; at x = 6 the earlier pin
    // stays, not the fixed support.
    QCOMPARE(e.editor.request(), overhangingBeam());
    // The note stays until the next edit.
    e.loads->item(0, Value)->setText(QStringLiteral("6"));
    QCOMPARE(e.statusSentence(), QString());
}

void BeamEditorTest::units_name_the_columns_and_keep_the_numbers()
{
    Editor e;
    e.editor.setRequest(overhangingBeam());
    const auto header = [](QTableWidget* t, int c) { return t->horizontalHeaderItem(c)->text(); };
    QCOMPARE(header(e.spans, Length), QStringLiteral("Length"));
    // The unit expected with each quantity. Settlement does not follow the length: it is in mm
    // beside m and in inches beside ft.
    const struct {
        const char* units;
        const char* length;
        const char* k;
        const char* kr;
        const char* settlement;
        const char* w2;
        const char* EI;
    } rows[] = {
        { "kN-m", "m", "kN/m", "kN\u00b7m/rad", "mm", "kN/m", "kN\u00b7m\u00b2" },
        { "kip-ft", "ft", "kip/ft", "kip\u00b7ft/rad", "in", "kip/ft", "kip\u00b7ft\u00b2" },
        { "N-mm", "mm", "N/mm", "N\u00b7mm/rad", "mm", "N/mm", "N\u00b7mm\u00b2" },
    };
    for (const auto& r : rows) {
        e.editor.setUnits(QString::fromLatin1(r.units));
        // A header with units has two lines, the name and the unit in brackets, as in "Length",
        // then "(m)".
        const auto two = [](const char* name, const char* unit) {
            return QString::fromUtf8(name) + QStringLiteral("\n(") + QString::fromUtf8(unit)
                + QLatin1Char(')');
        };
        QCOMPARE(header(e.spans, Length), two("Length", r.length));
        QCOMPARE(header(e.spans, K), two("k", r.k));
        QCOMPARE(header(e.spans, Kr), two("kr", r.kr));
        QCOMPARE(header(e.spans, Settlement), two("Settlement", r.settlement));
        QCOMPARE(header(e.loads, W2), two("w2", r.w2));
        QCOMPARE(header(e.loads, To), two("To", r.length));
        QCOMPARE(child<QLabel>(&e.editor, "status")->parentWidget(), &e.editor);
        // Changing units converts nothing: a length of 10 is 10 m, then 10 ft, then 10 mm. Only
        // the two units fields differ from the beam that was set.
        BeamRequest expected = overhangingBeam();
        expected.units = QString::fromLatin1(r.units);
        expected.unitsGiven = true;
        QCOMPARE(e.editor.request(), expected);
        QVERIFY(e.editor.findChildren<QLabel*>().size() > 0);
        // The label of EI is not looked up by name; one label among all those in the editor must
        // have exactly this text.
        bool labelled = false;
        for (const QLabel* l : e.editor.findChildren<QLabel*>()) {
            labelled =
                labelled || l->text() == QStringLiteral("EI (") + QString::fromUtf8(r.EI) + QLatin1Char(')');
        }
        QVERIFY(labelled);
    }
}

void BeamEditorTest::tab_goes_through_the_editor_in_reading_order()
{
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.editor));
    e.editor.setRequest(overhangingBeam());
    // Spans, their buttons and the hinges; the stiffness; the loads and
    // their buttons; the places for values. Hidden fields (E and I, the
    // segments while EI is chosen) are passed over.
    const char* order[] = { "addSpan", "removeSpan", "hinges", "stiffness", "EI", "loads", "addLoad",
        "removeLoad", "duplicateLoad", "moveLoadUp", "moveLoadDown", "at" };
    child<QPushButton>(&e.editor, "addSpan")->setFocus();
    // Starts at 1, as order[0] has been given the focus and each Tab should reach the next name.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        key(Qt::Key_Tab);
        // Inside a table Tab walks its cells; go to its last one.
        if (QApplication::focusWidget() == e.loads) {
            QCOMPARE(QString::fromLatin1(order[i]), QStringLiteral("loads"));
            // The last load is linear, so its end can be edited and is the table's last stop; the
            // next Tab then leaves for addLoad. Without this jump Tab would stay in the table and
            // the check above would fail on the next name.
            e.loads->setCurrentCell(e.loads->rowCount() - 1, To);
            continue;
        }
        QVERIFY2(QApplication::focusWidget() != nullptr, order[i]);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(order[i]));
    }
    // With E and I chosen they come after the choice.
    auto* stiffness = child<QComboBox>(&e.editor, "stiffness");
    // Index 0 is EI, 1 is E and I, 2 is the segments. Choosing 1 shows the fields E and I, which
    // then take their turn in the Tab order.
    stiffness->setCurrentIndex(1);
    stiffness->setFocus();
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("E"));
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("I"));
}

void BeamEditorTest::segments_are_typed_each_from_where_the_last_ends()
{
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.editor));
    e.editor.setRequest(overhangingBeam());
    auto* stiffness = child<QComboBox>(&e.editor, "stiffness");
    auto* segments = child<QTableWidget>(&e.editor, "segments");
    stiffness->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    QCOMPARE(stiffness->currentIndex(), 2);
    QVERIFY(segments->isVisible());
    QVERIFY(!e.EI->isVisible());
    segments->setFocus();
    // Insert fills the start, 0 for the first segment, and puts the current cell on the end, so
    // two typed numbers with a Tab between them complete the row.
    key(Qt::Key_Insert);
    QCOMPARE(cell(segments, 0, 0), QStringLiteral("0"));
    QCOMPARE(segments->currentColumn(), 1);
    type(QStringLiteral("6"));
    key(Qt::Key_Tab);
    type(QStringLiteral("1000"));
    key(Qt::Key_Return);
    // 6 to 10 has no EI yet: the request layer's sentence on the segment.
    QVERIFY2(e.editor.problem().contains(QStringLiteral("gap")), qPrintable(e.editor.problem()));
    // The segment 0 to 6 leaves 6 to 10 uncovered, and the mark goes to the segment's first cell.
    QVERIFY(marked(segments, 0, 0));
    key(Qt::Key_Insert);
    // The new segment starts where the last one ends, at 6; typing 10 closes the gap, and the mark
    // on the first segment goes with it.
    QCOMPARE(cell(segments, 1, 0), QStringLiteral("6"));
    type(QStringLiteral("10"));
    key(Qt::Key_Tab);
    type(QStringLiteral("2000"));
    key(Qt::Key_Return);
    QCOMPARE(e.editor.problem(), QString());
    QVERIFY(!marked(segments, 0, 0));
    const BeamRequest b = e.editor.request();
    // The EI field still holds its 1000, but the request must leave EI unset while segments are
    // chosen.
    QCOMPARE(b.EI, std::optional<double>());
    QCOMPARE(b.segments, (std::vector<request::SegmentRequest> { { 0, 6, 1000 }, { 6, 10, 2000 } }));
    // Back to EI: the typed EI is there still, the segments are not sent.
    stiffness->setCurrentIndex(0);
    QCOMPARE(e.editor.request(), overhangingBeam());
}

// Qt shows a tool tip as rich text when it looks like markup, so a typed text quoted in a sentence
// has to be escaped to appear letter for letter.
void BeamEditorTest::a_typed_text_shows_as_it_stands_in_its_tool_tip()
{
    Editor e;
    e.editor.setRequest(overhangingBeam());
    const QString typed = QStringLiteral("<img src=/dev/zero>");
    e.loads->item(0, Value)->setText(typed);
    const QString tip = cellTip(e.loads, 0, Value);
    // The angle brackets must arrive as entities, and the raw text must be found neither in the
    // cell's tool tip nor in the status line's.
    QVERIFY2(tip.contains(QStringLiteral("&lt;img src=/dev/zero&gt;")), qPrintable(tip));
    QVERIFY(!tip.contains(typed));
    QVERIFY(!e.status->toolTip().contains(typed));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below, after the class is complete.
BEAMMODE_TEST_MAIN(BeamEditorTest)
#include "test_beameditor.moc"
