/*
 * Runs the beam form: reads the supports and typed texts, has request::analyseForm judge them, and
 * shows what comes back. A requested calculation goes through calculate() to publish(), which
 * stores result texts in fields whose change signals bring syncViews() to the labels. Edits take a
 * quieter path, liveUpdate(), which refreshes the drawing and the refusal marks and leaves the
 * result texts alone. A non-empty m_R1 is the sign that results are on show, and last_ holds the
 * record they came from. Without a loaded layout controls_ stays empty, so entry points test it
 * before touching a widget.
 */
#include "frontend/spanletscreen.h"

#include "calculate/number.h"
#include "frontend/beamview.h"
#include "frontend/copytext.h"
#include "frontend/formloader.h"
#include "frontend/looks.h"
#include "frontend/plaintext.h"
#include "frontend/popups.h"
#include "frontend/resourcedir.h"
#include "frontend/settings.h"
#include "frontend/unitsdialog.h"
#include "report/report.h"
#include "request/formstate.h"
#include "request/units.h"
#include "userbeam/drawing.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace frontend {

using request::Field;
using request::Picture;
using request::Quantity;

// A result and the screen field that shows it, with its change signal and
// its formula member.
struct SpanletScreen::ResultBinding {
    Quantity quantity;
    QString SpanletScreen::*field;
    void (SpanletScreen::*changed)();
    QString SpanletScreen::*formula;
};

namespace {

// Tab order: supports, loads, geometry, position, section.
constexpr Field tabOrder[] = { Field::W, Field::w, Field::Mo, Field::L1, Field::L2, Field::L3, Field::x,
    Field::Aw, Field::Z, Field::I, Field::E };

} // namespace

// The rows must stand in the order of Quantity's values, because result() casts a Quantity to an
// index into this table. Loops over the table use the quantity stored in the row instead and would
// not notice a swapped pair.
const std::array<SpanletScreen::ResultBinding, 12>& SpanletScreen::resultBindings()
{
    using S = SpanletScreen;
    static const std::array<ResultBinding, 12> bindings = { {
        { Quantity::R1, &S::m_R1, &S::R1Changed, &S::R1_fmla },
        { Quantity::R2, &S::m_R2, &S::R2Changed, &S::R2_fmla },
        { Quantity::Sx, &S::m_Sx, &S::SxChanged, &S::Sx_fmla },
        { Quantity::Mx, &S::m_Mx, &S::MxChanged, &S::Mx_fmla },
        { Quantity::Taux, &S::m_Taux, &S::TauxChanged, &S::Taux_fmla },
        { Quantity::Sgmx, &S::m_Sgmx, &S::SgmxChanged, &S::Sgmx_fmla },
        { Quantity::dx, &S::m_dx, &S::dxChanged, &S::dx_fmla },
        { Quantity::Smax, &S::m_Smax, &S::SmaxChanged, &S::Smax_fmla },
        { Quantity::Mmax, &S::m_Mmax, &S::MmaxChanged, &S::Mmax_fmla },
        { Quantity::Taumax, &S::m_Taumax, &S::TaumaxChanged, &S::Taumax_fmla },
        { Quantity::Sgmmax, &S::m_Sgmmax, &S::SgmmaxChanged, &S::Sgmmax_fmla },
        { Quantity::dmax, &S::m_dmax, &S::dmaxChanged, &S::dmax_fmla },
    } };
    return bindings;
}

// The picture fields by picture, with their change signals.
struct SpanletScreen::PictureBinding {
    QString SpanletScreen::*field;
    void (SpanletScreen::*changed)();
};

// Row order is the order of Picture's values: showPicture() and on_bound_change() both index this
// table with a cast Picture.
const std::array<SpanletScreen::PictureBinding, 4>& SpanletScreen::pictureBindings()
{
    using S = SpanletScreen;
    static const std::array<PictureBinding, 4> bindings = { {
        { &S::m_source_mode, &S::source_modeChanged },
        { &S::m_source_shea, &S::source_sheaChanged },
        { &S::m_source_mome, &S::source_momeChanged },
        { &S::m_source_diff, &S::source_diffChanged },
    } };
    return bindings;
}

// When the layout cannot be loaded, the widget holds just the message and the constructor returns
// before any connection is made. The steps after that depend on one another, so moving one needs
// care.
SpanletScreen::SpanletScreen(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    const LoadedForm loaded = loadForm(QStringLiteral("spanletscreen.ui"), this);
    if (loaded.form == nullptr) {
        auto* message = new QLabel(tr("The window's layout could not be loaded: %1").arg(loaded.error), this);
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        grid->addWidget(message, 0, 0);
        return;
    }
    grid->addWidget(loaded.form, 0, 0);
    controls_ = ScreenControls::of(loaded.form);
    showStartingLooks();
    // The order matters where two connections share a signal: an edit is
    // answered (inputEdited) before the form rules run on it.
    connectEdits();
    // Must come before the first setUnits(), which restoreChoices() calls: refreshLabels() then
    // overwrites the labels, and reading them later would take a text that already carries a unit
    // as the base.
    readLabelBases();
    setUpUnits();
    restoreChoices();
    setUpBeamView();
    watchResultViews();
    connectFormRules();
    connectButtons();
    orderTabs();
    connectViews();
    // Restoring remembered units can pass through setUnits() as a change and set the flag. It is
    // cleared directly, without modifiedChanged, so a fresh screen starts as an unmodified case.
    modified_ = false;
}

// setResultsCurrent() restyles the exact values and the places of the maxima only when its state
// changes, so their first look has to be given here.
void SpanletScreen::showStartingLooks()
{
    const ScreenControls& c = *controls_;
    for (QLabel* exact : c.exacts) {
        looks::showTextIn(exact, looks::exactValueColor());
    }
    for (QLabel* place : { c.smaxAt, c.mmaxAt, c.dmaxAt }) {
        looks::showTextIn(place, looks::maximumPlaceColor());
    }
    for (QLabel* picture : c.pictures) {
        looks::showGroundIn(picture, looks::pictureGround());
    }
}

// textChanged is sent for setText() from code as well as for typing. The zeros written by the form
// rules, a section picked on the drawing and the texts of an opened case therefore all pass
// through inputEdited().
void SpanletScreen::connectEdits()
{
    const ScreenControls& c = *controls_;
    for (QLineEdit* edit : c.inputs) {
        connect(edit, &QLineEdit::returnPressed, this, &SpanletScreen::CalBtnClicked);
        connect(edit, &QLineEdit::textChanged, this, &SpanletScreen::inputEdited);
    }
    for (QComboBox* picker : { c.A, c.B }) {
        connect(picker, &QComboBox::currentTextChanged, this, &SpanletScreen::inputEdited);
    }
}

void SpanletScreen::readLabelBases()
{
    // The names beside the inputs and results as the layout has them; the
    // reading of the case and the units are added to them.
    const ScreenControls& c = *controls_;
    for (Field f : request::fields) {
        fieldBase_[static_cast<std::size_t>(f)] = c.fieldLabel(f)->text();
    }
    spanBase_ = c.spanLabel->text();
    signNoteBase_ = c.signNote->text();
    for (Quantity q : request::quantities) {
        resultBase_[static_cast<std::size_t>(q)] = c.resultLabel(q)->text();
    }
}

void SpanletScreen::setUpUnits()
{
    const ScreenControls& c = *controls_;
    // The entries are added before the connection below is made. The first item added to an empty
    // combo box becomes current, and that signal would otherwise already call setUnits().
    for (const QString& name : request::presetNames()) {
        c.units->addItem(
            name == QLatin1String("consistent") ? tr("Consistent units, as entered") : name, name);
    }
    connect(c.units, &QComboBox::currentIndexChanged, this, [this] {
        // The entry's data, not its shown and possibly translated text, is the key to the preset.
        // An entry for which request::preset() gives nothing leaves the units as they are.
        if (const auto units = request::preset(controls_->units->currentData().toString())) {
            setUnits(*units);
        }
    });
    connect(c.adjustUnits, &QPushButton::clicked, this, [this] {
        // show() returns at once, so the choices come back through signals while the window behind
        // can still be changed. The dialog is the context object of the unitsChanged connection,
        // which ends with the dialog and never calls into a deleted one.
        auto* dialog = new UnitsDialog(options_.units, options_.digits, this);
        connect(dialog, &UnitsDialog::unitsChosen, this, &SpanletScreen::setUnits);
        connect(dialog, &UnitsDialog::digitsChosen, this, &SpanletScreen::setDigits);
        // A preset chosen in the window while the dialog is open shows there.
        connect(this, &SpanletScreen::unitsChanged, dialog,
            [this, dialog] { dialog->showUnits(options_.units); });
        dialog->show();
    });
}

void SpanletScreen::restoreChoices()
{
    // The choice of the last run; consistent units and four figures on a
    // first start.
    setUnits(rememberedUnits().value_or(request::Units {}));
    if (const std::optional<int> digits = rememberedDigits()) {
        options_.digits = *digits;
    }
}

void SpanletScreen::setUpBeamView()
{
    // "Your beam" follows the inputs while the user types.
    const ScreenControls& c = *controls_;
    beamView_ = new BeamView(c.beamPage);
    c.beamPage->layout()->addWidget(beamView_);
    // The window opens on the drawing of the user's beam.
    c.pictureTabs->setCurrentWidget(c.beamPage);
    // A section chosen on the drawing is typed into x and calculated.
    connect(beamView_, &BeamView::sectionChosen, this, [this](const QString& xText) {
        // Setting the text runs inputEdited() first, which marks older results as not current; the
        // calculation after it publishes new ones. If x already holds the same text no change is
        // signalled, and the calculation still runs.
        controls_->input(Field::x)->setText(xText);
        CalBtnClicked();
    });
}

void SpanletScreen::watchResultViews()
{
    // Each result's formula text shows in its tool tip and, under the
    // pointer, in the formula line below the results; the pictures are
    // fitted to their views as these change size.
    const ScreenControls& c = *controls_;
    for (Quantity q : request::quantities) {
        // The layout's tool tip is kept as the fixed first line. publish() rebuilds each tip from
        // it plus the formula, so formulas of earlier calculations do not pile up.
        descriptions_[static_cast<std::size_t>(q)] = c.result(q)->toolTip();
        c.result(q)->installEventFilter(this);
    }
    for (QLabel* view : c.pictures) {
        view->installEventFilter(this);
    }
}

// The supports and the three loads decide which case the form shows, and the three lengths decide
// the span. The other inputs (x, Aw, Z, I, E) affect neither, so they have no rule here and are
// answered by inputEdited() alone.
void SpanletScreen::connectFormRules()
{
    const ScreenControls& c = *controls_;
    for (QComboBox* picker : { c.A, c.B }) {
        connect(picker, &QComboBox::currentTextChanged, this, &SpanletScreen::on_bound_change);
    }
    for (Field f : { Field::W, Field::w, Field::Mo }) {
        connect(c.input(f), &QLineEdit::textChanged, this, &SpanletScreen::on_bound_change);
    }
    for (Field f : { Field::L1, Field::L2, Field::L3 }) {
        connect(c.input(f), &QLineEdit::textChanged, this, &SpanletScreen::on_text_L_change);
    }
}

void SpanletScreen::connectButtons()
{
    // The handlers' results (the labelled texts, the new popup) are for
    // callers in code; a click ignores them.
    const ScreenControls& c = *controls_;
    connect(c.help, &QPushButton::clicked, this, [this] { HelpBtnClicked(); });
    connect(c.calculate, &QPushButton::clicked, this, [this] { CalBtnClicked(); });
    connect(c.reset, &QPushButton::clicked, this, [this] { ResetBtnClicked(); });
    connect(c.report, &QPushButton::clicked, this, [this] { htmlBtnClicked(); });
    connect(c.copy, &QPushButton::clicked, this, &SpanletScreen::copyResults);
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    // The key works while the focus is on this screen or a widget inside it, so dialogs keep their
    // own copying. A focused line edit claims the copy key before the shortcut does, so copying
    // from an input still copies its selection.
    copyKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copyKey, &QShortcut::activated, this, &SpanletScreen::copySelectionOrResults);
}

void SpanletScreen::orderTabs()
{
    const ScreenControls& c = *controls_;
    QWidget* previous = c.B;
    QWidget::setTabOrder(c.A, c.B);
    // setTabOrder() places its second widget directly after its first, so the pairs must be made
    // in sequence, each starting where the one before ended: A to B, B to W, W to w, and on to E.
    for (Field f : tabOrder) {
        QWidget::setTabOrder(previous, c.input(f));
        previous = c.input(f);
    }
}

void SpanletScreen::connectViews()
{
    // Every observable field drives the views; one slot refreshes them all.
    const QMetaMethod sync = metaObject()->method(metaObject()->indexOfMethod("syncViews()"));
    for (int i = metaObject()->propertyOffset(); i < metaObject()->propertyCount(); ++i) {
        const QMetaProperty property = metaObject()->property(i);
        if (property.hasNotifySignal()) {
            connect(this, property.notifySignal(), this, sync);
        }
    }
}

// Null for a name that is no input field and for a screen whose layout did not load; control()
// relies on this to go on to the supports.
QLineEdit* SpanletScreen::input(const QString& name) const
{
    const std::optional<Field> f = request::fieldNamed(name.toStdString());
    return controls_ && f ? controls_->input(*f) : nullptr;
}

QComboBox* SpanletScreen::support(const QString& name) const
{
    if (!controls_) {
        return nullptr;
    }
    return name == QLatin1String("A") ? controls_->A : (name == QLatin1String("B") ? controls_->B : nullptr);
}

// Reads a declared property by name. An undeclared name ends the program through qFatal(), so a
// mistyped name cannot pass for an empty result.
QString SpanletScreen::field(const char* name) const
{
    if (metaObject()->indexOfProperty(name) < 0) {
        qFatal("SpanletScreen has no field %s", name);
    }
    return property(name).toString();
}

QString SpanletScreen::result(Quantity q) const
{
    return this->*(resultBindings()[static_cast<std::size_t>(q)].field);
}

// Takes over the sink alone. Units and digits belong to the screen's own choosers and change
// through setUnits() and setDigits(), which also update labels and the remembered choice.
void SpanletScreen::setRequestOptions(const request::RequestOptions& options)
{
    options_.sink = options.sink;
}

// The value is stored before the signal goes out, because syncViews() reads the fields back while
// the signal is being sent. An equal value sends nothing, which spares a refresh of all views.
void SpanletScreen::assign(
    QString SpanletScreen::*field, void (SpanletScreen::*changed)(), const QString& value)
{
    if (this->*field == value) {
        return;
    }
    this->*field = value;
    emit(this->*changed)();
}

// Expects an analysis whose record is ok; calculate() and setCaseFile() check that first. Each
// changed field sends its signal at once, so during the first loop the views can briefly mix new
// and old values, and they agree once the last field is written.
void SpanletScreen::publish(const request::FormAnalysis& analysis)
{
    const request::CalcRecord& record = analysis.table;
    for (const ResultBinding& b : resultBindings()) {
        assign(b.field, b.changed, record.result(b.quantity).text);
        this->*(b.formula) = record.result(b.quantity).formula;
    }
    const struct {
        request::Auxiliary a;
        QString SpanletScreen::*member;
    } auxiliary[] = { { request::Auxiliary::c, &SpanletScreen::c_fmla },
        { request::Auxiliary::cdash, &SpanletScreen::cdash_fmla },
        { request::Auxiliary::M1, &SpanletScreen::M1_fmla },
        { request::Auxiliary::M2, &SpanletScreen::M2_fmla },
        { request::Auxiliary::M3, &SpanletScreen::M3_fmla },
        { request::Auxiliary::d1, &SpanletScreen::d1_fmla },
        { request::Auxiliary::d2, &SpanletScreen::d2_fmla },
        { request::Auxiliary::d3, &SpanletScreen::d3_fmla } };
    for (const auto& [a, member] : auxiliary) {
        this->*member = record.auxiliary(a);
    }
    for (const ResultBinding& b : resultBindings()) {
        const QString& description = descriptions_[static_cast<std::size_t>(b.quantity)];
        controls_->result(b.quantity)
            ->setToolTip(plainToolTip(description + QLatin1Char('\n') + this->*(b.formula)));
    }
    controls_->formulaLine->setText(QString());
    // The result labels follow the units and reading of the results now on
    // show; most calculations keep both.
    const bool relabel =
        !last_ || !(last_->units == record.units) || last_->mirrored != record.mirrored || m_R1.isEmpty();
    // Replaced only after the comparison above, which needs the earlier record, and before
    // refreshLabels(), which takes the units and reading of the result labels from last_.
    last_ = record;
    // Kept beside the record so that a copy made after further typing still lists the inputs these
    // results were calculated from.
    lastInputs_ = currentInputs();
    if (relabel) {
        refreshLabels();
    }
    setResultsCurrent(true);
    // The view needs the new analysis before it is asked for the places of the maxima below; asked
    // earlier, it would answer for the beam it held before.
    beamView_->setAnalysis(analysis);
    // Where the maxima of this calculation lie, for the panel and the copy.
    lastPlaces_ = { beamView_->maximumPlace(beam::Quantity::Shear),
        beamView_->maximumPlace(beam::Quantity::Moment),
        beamView_->maximumPlace(beam::Quantity::Deflection) };
    showMaximaPlaces();
    controls_->pictureTabs->setCurrentWidget(controls_->beamPage);
}

// Refreshes everything whichever field changed. That stays cheap because showPicture() returns
// early for an unchanged path, so picture files are not read again with every result.
void SpanletScreen::syncViews()
{
    if (!controls_) {
        return;
    }
    controls_->span->setText(m_L);
    for (const ResultBinding& b : resultBindings()) {
        controls_->result(b.quantity)->setText(this->*(b.field));
    }
    for (Picture p : request::pictures) {
        showPicture(p);
    }
}

void SpanletScreen::showPicture(Picture p)
{
    QLabel* view = controls_->picture(p);
    const auto index = static_cast<std::size_t>(p);
    const QString path = this->*(pictureBindings()[index].field);
    if (path == shownPaths_[index]) {
        return;
    }
    shownPaths_[index] = path;
    // A missing picture file shows as an empty view. The view keeps its own
    // copy, so the picture is read past QPixmap's global cache.
    const QPixmap picture = path.isEmpty() ? QPixmap() : dataPicture(path);
    pictures_.insert(view, picture);
    fitPicture(view);
}

// Scales from the full picture kept in pictures_, never from the pixmap on show, so repeated
// resizing does not blur it. For a 300 by 200 view at ratio 2, the target is 600 by 400 device
// pixels; a 900 by 300 picture becomes 600 by 200 and, once the ratio is set, takes up 300 by 100
// in the layout.
void SpanletScreen::fitPicture(QLabel* view)
{
    const QPixmap picture = pictures_.value(view);
    if (picture.isNull()) {
        view->clear();
        return;
    }
    // Scaled to the device's pixels, so the picture stays sharp on a screen
    // scaled by 2.
    const qreal ratio = view->devicePixelRatioF();
    QPixmap scaled =
        picture.scaled(view->contentsRect().size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    view->setPixmap(scaled);
}

// Watches the result labels for the pointer and the picture labels for a new size. The event is
// passed on to the base class in every case, so the labels still handle it themselves. Leaving a
// result does nothing, so its formula stays readable until another result is entered or publish()
// clears the line.
bool SpanletScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && controls_) {
        for (const ResultBinding& b : resultBindings()) {
            if (watched == controls_->result(b.quantity) && !(this->*(b.formula)).isEmpty()) {
                controls_->formulaLine->setText(this->*(b.formula));
            }
        }
    }
    if (event->type() == QEvent::Resize) {
        // A picture label has an entry only after showPicture() has run for it; before that there
        // is nothing to fit.
        if (auto* view = qobject_cast<QLabel*>(watched); view != nullptr && pictures_.contains(view)) {
            fitPicture(view);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString SpanletScreen::text(Field f) const
{
    return controls_->input(f)->text();
}

// The requested calculation behind the Calculate button, Return in an input, a section picked on
// the drawing and the report. A refusal gives nullopt after the user has been told why, so callers
// need no message of their own.
std::optional<request::FormAnalysis> SpanletScreen::calculate()
{
    if (!controls_) {
        return std::nullopt;
    }
    request::FormAnalysis analysis = request::analyseForm(currentInputs(), options_);
    const request::CalcRecord& record = analysis.table;
    // The span is taken over even when the rest is refused: the lengths may be readable while,
    // say, a load is not.
    if (record.span) {
        assign(&SpanletScreen::m_L, &SpanletScreen::LChanged, *record.span);
        setSpanCurrent(true);
    }
    if (!record.ok()) {
        // Earlier results stay on show after a refusal, but marked as not current. With m_R1 empty
        // there is nothing on show to mark.
        if (!m_R1.isEmpty()) {
            setResultsCurrent(false);
        }
        auto* err = new PopupErr(window(), record.refusal->reason);
        markRefused(*record.refusal, err->popup);
        return std::nullopt;
    }
    publish(analysis);
    return analysis;
}

// Collects the texts exactly as typed; reading them as numbers and refusing them is left to
// request::analyseForm(). It needs a loaded form, which callers check or have through their
// connections.
request::CalcInputs SpanletScreen::currentInputs() const
{
    request::CalcInputs in;
    in.A = controls_->A->currentText();
    in.B = controls_->B->currentText();
    for (Field f : request::fields) {
        in[f] = text(f);
    }
    return in;
}

void SpanletScreen::inputEdited()
{
    // The edit is answered: results calculated for other inputs are marked
    // not current, the case has a change to keep, and the drawing follows.
    // While a refusal marks fields the inputs are read at once, so that a
    // mark goes as soon as its field is put right (liveUpdate); otherwise
    // once for a burst of edits.
    if (!m_R1.isEmpty()) {
        setResultsCurrent(false);
    }
    setModified(true);
    if (!marked_.isEmpty()) {
        liveUpdate();
    } else {
        scheduleLiveUpdate();
    }
}

void SpanletScreen::scheduleLiveUpdate()
{
    // The form rules' own writes come in the same burst; one update follows.
    if (livePending_) {
        return;
    }
    livePending_ = true;
    // A zero timer fires when control returns to the event loop, after the whole burst. If one
    // keystroke makes the rules write "0" into two other fields, three changes arrive and one
    // analysis runs. The flag is cleared before the update, so an edit made during it can schedule
    // the next. With this as context, the call is dropped if the screen is gone.
    QTimer::singleShot(0, this, [this] {
        livePending_ = false;
        liveUpdate();
    });
}

// Touches only the marks and the drawing. The result fields wait for a requested calculation,
// which is why they are shown as not current in the meantime. A refused analysis is not handed to
// the drawing, which is only told that it is no longer current.
void SpanletScreen::liveUpdate()
{
    const request::FormAnalysis analysis = request::analyseForm(currentInputs(), quietOptions());
    keepMarksOf(analysis.table);
    if (analysis.table.ok()) {
        beamView_->setAnalysis(analysis);
    } else {
        beamView_->setCurrent(false);
    }
}

// A copy of the options with a sink that discards its text, so analyses run for typing or for
// opening a case add nothing to the caller's output. options_ keeps the real sink for calculate().
request::RequestOptions SpanletScreen::quietOptions() const
{
    request::RequestOptions quiet = options_;
    quiet.sink = [](const std::string&) {};
    return quiet;
}

// Fills or empties these labels according to m_R1, so callers must have set or cleared the results
// first. publish() calls it after storing last_ and lastPlaces_, and ResetBtnClicked() after
// emptying the fields.
void SpanletScreen::showMaximaPlaces()
{
    const bool shown = !m_R1.isEmpty();
    controls_->smaxAt->setText(shown ? lastPlaces_.shear : QString());
    controls_->mmaxAt->setText(shown ? lastPlaces_.moment : QString());
    controls_->dmaxAt->setText(shown ? lastPlaces_.deflection : QString());
    // The formulas' rounding can leave a small value with no figure of its
    // own (a deflection in metres reads 0.0): its exact value stands beside.
    for (Quantity q : request::quantities) {
        const QString exact = shown && last_ ? last_->result(q).exactText : QString();
        QLabel* view = controls_->exact(q);
        view->setText(exact.isEmpty() ? QString() : tr("exact %1").arg(exact));
        view->setToolTip(exact.isEmpty()
                ? QString()
                : tr("%1 = %2 keeps fewer than three significant figures of the exact value %3: the "
                     "formulas round to two or three decimal places in the units typed. Choose units under "
                     "Units (for example kN-m) to see every result to the precision it holds.")
                      .arg(QString::fromLatin1(request::name(q)), last_->result(q).text, exact));
    }
}

// Built from the stored record, not from the labels. Before a first calculation the text is empty,
// and copyResults() then leaves the clipboard as it was.
QString SpanletScreen::resultsText() const
{
    return last_ ? copyText(*last_, lastInputs_, lastPlaces_, texts_) : QString();
}

void SpanletScreen::copyResults()
{
    const QString text = resultsText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

void SpanletScreen::copySelectionOrResults()
{
    if (!controls_) {
        return;
    }
    // A value's text selected with the mouse is copied as it is.
    QList<QLabel*> views(controls_->results.begin(), controls_->results.end());
    views << controls_->span << controls_->formulaLine << controls_->smaxAt << controls_->mmaxAt
          << controls_->dmaxAt;
    for (QLabel* view : views) {
        if (view->hasSelectedText()) {
            QGuiApplication::clipboard()->setText(view->selectedText());
            return;
        }
    }
    copyResults();
}

request::CaseFile SpanletScreen::caseFile() const
{
    request::CaseFile file;
    if (controls_) {
        file.inputs = currentInputs();
    }
    file.units = options_.units;
    texts_.putInto(file);
    return file;
}

// Units go first, so that labels and rules read the new texts in the units of the file. The fields
// follow with the rules held, then each rule runs once on the complete case, and only then are the
// old results dropped and the new ones published.
void SpanletScreen::setCaseFile(const request::CaseFile& file)
{
    if (!controls_) {
        return;
    }
    setUnits(file.units);
    // Without the hold, each field would run the rules on a mixture of two cases. With the new A
    // beside the old B, for instance, they could derive a case neither file has and write "0" over
    // a load just filled in.
    holdRules_ = true;
    controls_->A->setCurrentText(file.inputs.A);
    controls_->B->setCurrentText(file.inputs.B);
    for (Field f : request::fields) {
        controls_->input(f)->setText(file.inputs[f]);
    }
    holdRules_ = false;
    on_bound_change();
    on_text_L_change();
    // The form rules may have written "0" where the case has no use for a
    // field; the texts of the file stay what it holds otherwise.
    texts_ = ProjectTexts::of(file);
    // Nothing of the case before stays; a case that forms a beam shows its
    // results and drawing at once, as Calculate would (without its line on
    // standard output: opening is not a calculation the user asked for).
    ResetBtnClicked();
    // Reset empties the shown texts but keeps last_. Dropping it here leaves nothing of the
    // earlier case to copy if the new one is refused, and makes publish() redo the result labels
    // if it is accepted.
    last_.reset();
    beamView_->clear();
    const request::FormAnalysis analysis = request::analyseForm(currentInputs(), quietOptions());
    if (analysis.table.ok()) {
        if (analysis.table.span) {
            assign(&SpanletScreen::m_L, &SpanletScreen::LChanged, *analysis.table.span);
            setSpanCurrent(true);
        }
        publish(analysis);
    } else {
        // An opened case that is refused shows neither popup nor marks; the user learns the reason
        // on pressing Calculate.
        for (QWidget* w : QList<QWidget*>(marked_)) {
            unmark(w);
        }
    }
    // Comes last because setUnits() and the field changes above report modifications. A live
    // update still pending does not set the flag again.
    setModified(false);
}

void SpanletScreen::setModified(bool modified)
{
    if (modified_ != modified) {
        modified_ = modified;
        emit modifiedChanged(modified);
    }
}

void SpanletScreen::setProjectTexts(const ProjectTexts& texts)
{
    if (texts != texts_) {
        texts_ = texts;
        setModified(true);
    }
}

void SpanletScreen::setProjectTexts(
    const QString& project, const QString& title, const QString& engineer, const QString& note)
{
    setProjectTexts(ProjectTexts { project, title, engineer, note });
}

QWidget* SpanletScreen::control(const QString& name) const
{
    if (QWidget* edit = input(name)) {
        return edit;
    }
    return support(name);
}

QStringList SpanletScreen::markedFields() const
{
    QStringList names;
    for (const QWidget* w : marked_) {
        names << w->objectName();
    }
    return names;
}

void SpanletScreen::keepMarksOf(const request::CalcRecord& record)
{
    // A marked field stays marked while the inputs are still refused for it,
    // with the sentence of the refusal as it now stands.
    for (QWidget* w : QList<QWidget*>(marked_)) {
        // Refused names are compared with object names here, while markRefused() finds widgets
        // through control(). Marks are kept correctly only if the layout names each input and
        // support exactly as the refusal does.
        if (record.ok() || !record.refusal->fields.contains(w->objectName())) {
            unmark(w);
        } else {
            w->setToolTip(plainToolTip(record.refusal->reason));
            w->setAccessibleDescription(record.refusal->reason);
        }
    }
}

// Marks from an earlier refusal go first, so the marks belong to one refusal at a time. Names that
// match no input or support are passed over. Once the popup closes, the first marked field gets
// the focus with its text selected, ready to be typed over.
void SpanletScreen::markRefused(const request::Refusal& refusal, QDialog* popup)
{
    for (QWidget* w : QList<QWidget*>(marked_)) {
        unmark(w);
    }
    for (const QString& name : refusal.fields) {
        QWidget* w = control(name);
        if (w == nullptr) {
            continue;
        }
        w->setStyleSheet(looks::refusedField());
        w->setToolTip(plainToolTip(refusal.reason));
        w->setAccessibleDescription(refusal.reason);
        marked_ << w;
    }
    if (marked_.isEmpty() || popup == nullptr) {
        return;
    }
    // The popup may outlive the field, so the pointer is one that turns null when the widget is
    // deleted.
    QPointer<QWidget> first = marked_.first();
    connect(popup, &QDialog::finished, this, [first] {
        if (first != nullptr) {
            first->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(first.data())) {
                edit->selectAll();
            }
        }
    });
}

void SpanletScreen::setReading(bool mirrored)
{
    mirrored_ = mirrored;
    refreshLabels();
}

// Input labels follow the units and reading now chosen; result labels follow those of last_ while
// results are on show. After a change of units the two can differ until the next calculation.
// Texts are always built from the stored bases, so nothing accumulates: "L1" with unit "m" gives
// "L1  (m)", and an empty unit leaves "L1" as it is.
void SpanletScreen::refreshLabels()
{
    const ScreenControls& c = *controls_;
    const request::Units& units = options_.units;
    const auto withUnit = [](QString text, const QString& unit) {
        return unit.isEmpty() ? text : text + QStringLiteral("  (") + unit + QLatin1Char(')');
    };
    for (Field f : request::fields) {
        QString base = fieldBase_[static_cast<std::size_t>(f)];
        if (mirrored_ && f == Field::L1) {
            base = tr("L1  from B");
        } else if (mirrored_ && f == Field::x) {
            base = tr("x  from B");
        }
        c.fieldLabel(f)->setText(withUnit(base, request::unitOf(units, f)));
    }
    c.spanLabel->setText(withUnit(spanBase_, request::unitOf(units, request::Labelled::L)));
    c.signNote->setText(units.consistent
            ? signNoteBase_
            : tr("Shear and moment are magnitudes; reactions are positive upward, "
                 "deflections positive downward. Units as shown beside each value."));
    // Results on show keep the units and the reading they were computed in
    // until the next calculation.
    const bool shown = last_ && !m_R1.isEmpty();
    const request::Units& resultUnits = shown ? last_->units : units;
    const bool fromB = shown ? last_->mirrored : mirrored_;
    for (Quantity q : request::quantities) {
        QString base = resultBase_[static_cast<std::size_t>(q)];
        if (fromB && q == Quantity::R1) {
            base = tr("R1  at B");
        } else if (fromB && q == Quantity::R2) {
            base = tr("R2  at A");
        }
        c.resultLabel(q)->setText(withUnit(base, request::unitOf(resultUnits, q)));
    }
    const QString atR1 = fromB ? tr("Reaction at B") : tr("Reaction at A");
    const QString atR2 = fromB ? tr("Reaction at A") : tr("Reaction at B");
    c.resultLabel(Quantity::R1)->setToolTip(atR1);
    c.resultLabel(Quantity::R2)->setToolTip(atR2);
    // Stored as well as shown, because publish() takes the first line of the value's tool tip from
    // descriptions_.
    descriptions_[static_cast<std::size_t>(Quantity::R1)] = atR1;
    descriptions_[static_cast<std::size_t>(Quantity::R2)] = atR2;
}

void SpanletScreen::setDigits(int digits)
{
    // Limited before the comparison, so a request beyond the range counts as a request for the
    // nearest limit and does nothing if that is already set. Unlike units, digits are not put into
    // the case file, so the case is not marked as modified.
    digits = std::clamp(digits, request::fewestDigits, request::mostDigits);
    if (!controls_ || digits == options_.digits) {
        return;
    }
    options_.digits = digits;
    rememberDigits(digits);
    // The shown figures follow at the next calculation, as after a change of units.
    if (!m_R1.isEmpty()) {
        setResultsCurrent(false);
    }
    scheduleLiveUpdate();
}

void SpanletScreen::setUnits(const request::Units& units)
{
    if (!controls_) {
        return;
    }
    const bool changed = !(options_.units == units);
    options_.units = units;
    // The chooser shows the system the units are.
    const QString name = request::presetOf(units);
    QComboBox* chooser = controls_->units;
    // Removing, adding and selecting entries below can each change the current index, whose
    // handler would call setUnits() again. The "custom" entry exists only while the units match no
    // preset.
    const QSignalBlocker quiet(chooser);
    if (chooser->findData(QStringLiteral("custom")) >= 0 && name != QLatin1String("custom")) {
        chooser->removeItem(chooser->findData(QStringLiteral("custom")));
    }
    if (name == QLatin1String("custom") && chooser->findData(name) < 0) {
        chooser->addItem(tr("Custom"), name);
    }
    chooser->setCurrentIndex(chooser->findData(name));
    refreshLabels();
    rememberUnits(units);
    // Labels, chooser and remembered choice are brought up to date even for equal units, which is
    // how the labels get their units on a first start. Marking results and the case as changed is
    // kept for a real change.
    if (changed) {
        // The typed texts stay and are read in the new units.
        if (!m_R1.isEmpty()) {
            setResultsCurrent(false);
        }
        scheduleLiveUpdate();
        setModified(true);
        emit unitsChanged();
    }
}

void SpanletScreen::setResultsCurrent(bool current)
{
    // inputEdited() calls this with every change while results are on show, so an unchanged state
    // returns before any style sheet is set.
    if (resultsCurrent_ == current) {
        return;
    }
    resultsCurrent_ = current;
    const QString look = current ? QString() : looks::notCurrent();
    for (QLabel* view : controls_->results) {
        view->setStyleSheet(look);
    }
    for (QLabel* place : { controls_->smaxAt, controls_->mmaxAt, controls_->dmaxAt }) {
        place->setStyleSheet(current ? looks::maximumPlace() : look);
    }
    for (QLabel* exact : controls_->exacts) {
        exact->setStyleSheet(current ? looks::exactValue() : look);
    }
    controls_->resultsGroup->setTitle(current ? tr("Results") : tr("Results (not current: press Calculate)"));
}

// Kept apart from the state of the results, because the span follows L1, L2 and L3 while they are
// typed and the results wait for a calculation.
void SpanletScreen::setSpanCurrent(bool current)
{
    if (spanCurrent_ == current) {
        return;
    }
    spanCurrent_ = current;
    controls_->span->setStyleSheet(current ? QString() : looks::notCurrent());
    controls_->span->setToolTip(current ? QString() : tr("Not current: L1, L2 or L3 is not a number"));
}

// Does nothing for a widget that is not marked. It shortens marked_, so loops that call it go over
// a copy of the list.
void SpanletScreen::unmark(QWidget* w)
{
    if (!marked_.removeOne(w)) {
        return;
    }
    w->setStyleSheet(QString());
    w->setToolTip(QString());
    w->setAccessibleDescription(QString());
}

// Returns the labelled text of each input for callers in code, or nullopt if the inputs were
// refused.
std::optional<QStringList> SpanletScreen::CalBtnClicked()
{
    const std::optional<request::FormAnalysis> analysis = calculate();
    if (!analysis) {
        return std::nullopt;
    }
    QStringList labelled;
    for (request::Labelled l : request::labelledInputs) {
        labelled << analysis->table.labelled(l);
    }
    return labelled;
}

// Clears the results and leaves the inputs and the span. The fields are emptied first because
// showMaximaPlaces() and refreshLabels() read m_R1: once it is empty, the places disappear and the
// result labels go over to the units now chosen.
void SpanletScreen::ResetBtnClicked()
{
    for (const ResultBinding& b : resultBindings()) {
        assign(b.field, b.changed, QStringLiteral(""));
    }
    if (controls_) {
        setResultsCurrent(true);
        showMaximaPlaces();
        refreshLabels();
    }
}

PopupHelp* SpanletScreen::HelpBtnClicked()
{
    return new PopupHelp(window());
}

report::ReportData SpanletScreen::reportData(const request::FormAnalysis& analysis) const
{
    report::ReportData data;
    data.record = analysis.table;
    data.modelPicture = m_source_mode;
    data.baseDir = reportBaseDir();
    texts_.putInto(data);
    // The diagrams are optional: if no drawing can be made from the analysis, the report data goes
    // out without them.
    if (const std::optional<userbeam::Drawing> drawing = userbeam::Drawing::of(analysis)) {
        data.diagrams = drawing->svg();
    }
    return data;
}

// Calculates anew, so the report always matches the inputs as they stand and not older results on
// show. A null return means that no report was written; the user has then already seen a popup,
// from calculate() or from the failed write.
PopupOutput* SpanletScreen::htmlBtnClicked()
{
    const std::optional<request::FormAnalysis> analysis = calculate();
    if (!analysis) {
        return nullptr;
    }
    const report::ReportData data = reportData(*analysis);
    const report::WriteOutcome written =
        report::writeReport(PopupMenu3::html_path(), report::reportLines(data));
    if (!written.ok) {
        new PopupErr(window(),
            tr("The report could not be written: %1\nThe earlier report, if any, is unchanged.")
                .arg(written.error));
        return nullptr;
    }
    return new PopupOutput(window());
}

// If a length cannot be read, the last span stays on show and is marked as not current instead of
// being emptied.
void SpanletScreen::on_text_L_change()
{
    if (!controls_ || holdRules_) {
        return;
    }
    const std::optional<QString> span =
        request::spanText(text(Field::L1), text(Field::L2), text(Field::L3), options_);
    if (span) {
        assign(&SpanletScreen::m_L, &SpanletScreen::LChanged, *span);
    }
    setSpanCurrent(span.has_value());
}

void SpanletScreen::on_bound_change()
{
    if (!controls_ || holdRules_) {
        return;
    }
    const ScreenControls& c = *controls_;
    const std::optional<request::FormState> state = request::formStateFor(
        c.A->currentText(), c.B->currentText(), text(Field::W), text(Field::w), text(Field::Mo), options_);
    if (!state) {
        return;
    }
    // Fields disabled for the case before are freed first, since the state lists only what the new
    // case disables. If no state can be derived, the return above leaves the form as it was.
    for (QLineEdit* edit : c.inputs) {
        edit->setEnabled(true);
    }
    for (Picture p : request::pictures) {
        const PictureBinding& b = pictureBindings()[static_cast<std::size_t>(p)];
        assign(b.field, b.changed, request::picturePath(state->pictureFolder, p));
    }
    setReading(state->mirrored);
    for (Field f : state->disabled) {
        // Fields that are also zeroed are left to the last loop, which writes the text before it
        // disables them.
        if (!state->zeroed.contains(f)) {
            c.input(f)->setEnabled(false);
        }
    }
    // Writing "0" into a load field is a change like a user's and runs this
    // handler again, nested; it derives the same case, so the end state is
    // that of a single run.
    for (Field f : state->zeroed) {
        // A field that already reads "0" signals no change, so the nesting ends once the zeroed
        // fields hold "0". The nested run begins by enabling all inputs, so the disabling has to
        // follow the write.
        c.input(f)->setText(QStringLiteral("0"));
        c.input(f)->setEnabled(false);
    }
}

} // namespace frontend
