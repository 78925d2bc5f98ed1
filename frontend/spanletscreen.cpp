#include "spanletscreen.h"

#include "calcrequest.h"
#include "calculate/calculate.h"
#include "formloader.h"
#include "formrules.h"
#include "numberparse.h"
#include "popups.h"
#include "report/report.h"
#include "resourcedir.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPushButton>

#include <functional>

namespace {

// The eleven input fields in the form's reading and enabling order.
const char* const inputNames[] = { "W", "x", "w", "Mo", "L1", "L2", "L3", "Aw", "Z", "I", "E" };
// Disabled when there is no case: everything but the three loads.
const char* const caselessDisabled[] = { "x", "L1", "L2", "L3", "Aw", "Z", "I", "E" };
const char* const pictureFields[] = { "source_mode", "source_shea", "source_mome", "source_diff" };
const char* const pictureViewNames[] = { "picture_mode", "picture_shea", "picture_mome", "picture_diff" };
// Tab order: supports, loads, geometry, position, section.
const char* const tabOrder[] = { "A", "B", "W", "w", "Mo", "L1", "L2", "L3", "x", "Aw", "Z", "I", "E" };

} // namespace

SpanletScreen::SpanletScreen(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    QWidget* form = loadForm(QStringLiteral("spanletscreen.ui"), this);
    if (form == nullptr) {
        grid->addWidget(new QLabel(tr("The layout file spanletscreen.ui could not be loaded."), this), 0, 0);
        return;
    }
    grid->addWidget(form, 0, 0);

    A_ = requireChild<QComboBox>(form, "A");
    B_ = requireChild<QComboBox>(form, "B");
    for (const char* name : inputNames) {
        if (auto* edit = requireChild<QLineEdit>(form, name)) {
            inputs_.insert(QString::fromLatin1(name), edit);
            connect(edit, &QLineEdit::returnPressed, this, &SpanletScreen::CalBtnClicked);
        }
    }
    views_.insert(QStringLiteral("L"), requireChild<QLabel>(form, "L"));
    for (const char* name : resultNames) {
        views_.insert(QString::fromLatin1(name), requireChild<QLabel>(form, name));
    }
    for (int i = 0; i < 4; ++i) {
        pictureViews_[i] = requireChild<QLabel>(form, pictureViewNames[i]);
        if (pictureViews_[i] != nullptr) {
            pictureViews_[i]->installEventFilter(this);
        }
    }

    for (QComboBox* picker : { A_, B_ }) {
        if (picker != nullptr) {
            connect(picker, &QComboBox::currentTextChanged, this, &SpanletScreen::on_bound_change);
        }
    }
    for (const char* name : { "W", "w", "Mo" }) {
        if (QLineEdit* edit = input(QString::fromLatin1(name))) {
            connect(edit, &QLineEdit::textChanged, this, &SpanletScreen::on_bound_change);
        }
    }
    for (const char* name : { "L1", "L2", "L3" }) {
        if (QLineEdit* edit = input(QString::fromLatin1(name))) {
            connect(edit, &QLineEdit::textChanged, this, &SpanletScreen::on_text_L_change);
        }
    }
    // The handlers' results (the labelled texts, the new popup) are for
    // callers in code; a click ignores them.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        { "HelpBtn", [this] { HelpBtnClicked(); } },
        { "CalBtn", [this] { CalBtnClicked(); } },
        { "ResetBtn", [this] { ResetBtnClicked(); } },
        { "htmlBtn", [this] { htmlBtnClicked(); } },
    };
    for (const auto& [name, handler] : buttons) {
        if (auto* button = requireChild<QPushButton>(form, name)) {
            connect(button, &QPushButton::clicked, this, handler);
        }
    }

    QWidget* previous = nullptr;
    for (const char* name : tabOrder) {
        QWidget* next = form->findChild<QWidget*>(QString::fromLatin1(name));
        if (previous != nullptr && next != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next != nullptr ? next : previous;
    }

    // Every observable field drives the views; one slot refreshes them all.
    const QMetaMethod sync = metaObject()->method(metaObject()->indexOfMethod("syncViews()"));
    for (int i = metaObject()->propertyOffset(); i < metaObject()->propertyCount(); ++i) {
        const QMetaProperty property = metaObject()->property(i);
        if (property.hasNotifySignal()) {
            connect(this, property.notifySignal(), this, sync);
        }
    }
}

QLineEdit* SpanletScreen::input(const QString& name) const
{
    return inputs_.value(name, nullptr);
}

QComboBox* SpanletScreen::support(const QString& name) const
{
    return name == QLatin1String("A") ? A_ : (name == QLatin1String("B") ? B_ : nullptr);
}

QString SpanletScreen::field(const char* name) const
{
    return property(name).toString();
}

void SpanletScreen::setField(const char* name, const QString& value)
{
    setProperty(name, value);
}

void SpanletScreen::syncViews()
{
    for (auto it = views_.cbegin(); it != views_.cend(); ++it) {
        if (it.value() != nullptr) {
            it.value()->setText(field(it.key().toLatin1().constData()));
        }
    }
    for (int i = 0; i < 4; ++i) {
        showPicture(i);
    }
}

void SpanletScreen::showPicture(int index)
{
    QLabel* view = pictureViews_[index];
    const QString path = field(pictureFields[index]);
    if (view == nullptr || path == shownPaths_[index]) {
        return;
    }
    shownPaths_[index] = path;
    // A missing picture file shows as an empty view. The view keeps its own
    // copy, so the picture is read past QPixmap's global cache.
    const QPixmap picture =
        path.isEmpty() ? QPixmap() : QPixmap::fromImage(QImage(QDir(resourcePath()).filePath(path)));
    pictures_.insert(view, picture);
    fitPicture(view);
}

void SpanletScreen::fitPicture(QLabel* view)
{
    const QPixmap picture = pictures_.value(view);
    if (picture.isNull()) {
        view->clear();
        return;
    }
    const QSize room = view->contentsRect().size();
    view->setPixmap(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool SpanletScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (auto* view = qobject_cast<QLabel*>(watched); view != nullptr && pictures_.contains(view)) {
            fitPicture(view);
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::array<QString*, 20> SpanletScreen::formulaMembers()
{
    return { &R1_fmla, &R2_fmla, &Sx_fmla, &Mx_fmla, &Taux_fmla, &Sgmx_fmla, &dx_fmla, &Smax_fmla, &Mmax_fmla,
        &Taumax_fmla, &Sgmmax_fmla, &dmax_fmla, &c_fmla, &cdash_fmla, &M1_fmla, &M2_fmla, &M3_fmla, &d1_fmla,
        &d2_fmla, &d3_fmla };
}

std::optional<QStringList> SpanletScreen::CalBtnClicked()
{
    CalcTexts in;
    in.A = A_ != nullptr ? A_->currentText() : QString();
    in.B = B_ != nullptr ? B_->currentText() : QString();
    QString* texts[] = { &in.W, &in.x, &in.w, &in.Mo, &in.L1, &in.L2, &in.L3, &in.Aw, &in.Z, &in.I, &in.E };
    for (int i = 0; i < 11; ++i) {
        const QLineEdit* edit = input(QString::fromLatin1(inputNames[i]));
        *texts[i] = edit != nullptr ? edit->text() : QString();
    }

    const CalcOutcome out = runCalculateRequest(in);
    if (out.span) {
        setField("L", *out.span);
    }
    if (!out.ok) {
        new PopupErr(window());
        return std::nullopt;
    }
    for (int i = 0; i < resultCount; ++i) {
        setField(resultNames[i], out.values[i]);
    }
    const auto members = formulaMembers();
    for (std::size_t i = 0; i < members.size(); ++i) {
        *members[i] = out.formulas[i];
    }
    return out.labelledInputs;
}

void SpanletScreen::ResetBtnClicked()
{
    for (const char* name : resultNames) {
        setField(name, QStringLiteral(""));
    }
}

PopupHelp* SpanletScreen::HelpBtnClicked()
{
    return new PopupHelp(window());
}

PopupOutput* SpanletScreen::htmlBtnClicked()
{
    const std::optional<QStringList> inputs = CalBtnClicked();
    if (!inputs) {
        return nullptr;
    }
    report::ReportData data;
    data.inputs = *inputs;
    for (const char* name : resultNames) {
        data.results << field(name);
    }
    for (const QString* text : formulaMembers()) {
        data.formulas << *text;
    }
    data.modelPicture = field("source_mode");
    data.baseDir = reportBaseDir();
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

bool SpanletScreen::parseInputs(std::initializer_list<const char*> names, double* out) const
{
    for (const char* name : names) {
        const QLineEdit* edit = input(QString::fromLatin1(name));
        const auto parsed = parseNumber(edit != nullptr ? edit->text() : QString());
        if (!parsed) {
            return false;
        }
        *out++ = *parsed;
    }
    return true;
}

void SpanletScreen::on_text_L_change()
{
    double lengths[3];
    if (!parseInputs({ "L1", "L2", "L3" }, lengths)) {
        calculate::diagnostic("on_text_ValueError");
        return;
    }
    setField("L", QString::fromStdString(calculate::numberText((lengths[0] + lengths[1]) + lengths[2])));
}

void SpanletScreen::on_bound_change()
{
    const QString a = A_ != nullptr ? A_->currentText() : QString();
    const QString b = B_ != nullptr ? B_->currentText() : QString();
    double loads[3];
    if (!parseInputs({ "W", "w", "Mo" }, loads)) {
        calculate::diagnostic("on_bound_ValueError");
        return;
    }

    for (const char* name : inputNames) {
        if (QLineEdit* edit = input(QString::fromLatin1(name))) {
            edit->setEnabled(true);
        }
    }

    calculate::Conditions cnd(a.toStdString(), b.toStdString(), loads[0], loads[1], loads[2]);
    const std::string letterA = cnd.bndry1_check();
    const std::string letterB = cnd.bndry2_check();
    const int loadCode = cnd.load_check();
    const QString code = QString::fromStdString(letterA + letterB + std::to_string(loadCode));

    const auto showCaseless = [this] {
        for (int i = 0; i < 4; ++i) {
            setField(pictureFields[i], picturePath(QStringLiteral("none"), i + 1));
        }
        for (const char* name : caselessDisabled) {
            if (QLineEdit* edit = input(QString::fromLatin1(name))) {
                edit->setEnabled(false);
            }
        }
    };
    if (loadCode == 0) {
        showCaseless();
        return;
    }
    const std::optional<FormCase> row = formCaseFor(code);
    if (!row) {
        showCaseless();
        calculate::diagnostic("Case Nothing");
        return;
    }
    for (int i = 0; i < 4; ++i) {
        setField(pictureFields[i], picturePath(row->folder, i + 1));
    }
    // Writing "0" into a load field is a change like a user's and runs this
    // handler again, nested; it derives the same case, so the end state is
    // that of a single run.
    for (const QString& name : row->zeroed) {
        if (QLineEdit* edit = input(name)) {
            edit->setText(QStringLiteral("0"));
            edit->setEnabled(false);
        }
    }
}
