#include "frontend/screencontrols.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace frontend {

namespace {

const char* pictureViewName(request::Picture p)
{
    constexpr const char* names[] = { "picture_mode", "picture_shea", "picture_mome", "picture_diff" };
    return names[static_cast<std::size_t>(p)];
}

// The buttons and the members that hold them.
struct ButtonName {
    const char* name;
    QPushButton* ScreenControls::*member;
};
constexpr ButtonName buttons[] = {
    { "HelpBtn", &ScreenControls::help },
    { "CalBtn", &ScreenControls::calculate },
    { "ResetBtn", &ScreenControls::reset },
    { "htmlBtn", &ScreenControls::report },
    { "CopyBtn", &ScreenControls::copy },
};

// The labels and the members that hold them.
struct LabelName {
    const char* name;
    QLabel* ScreenControls::*member;
};
constexpr LabelName labels[] = {
    { "label_L", &ScreenControls::spanLabel },
    { "formulaLine", &ScreenControls::formulaLine },
    { "signNote", &ScreenControls::signNote },
    { "Smax_at", &ScreenControls::smaxAt },
    { "Mmax_at", &ScreenControls::mmaxAt },
    { "dmax_at", &ScreenControls::dmaxAt },
};

QString latin(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

QList<RequiredControl> screenControlList()
{
    QList<RequiredControl> list = { { QStringLiteral("A"), "QComboBox" },
        { QStringLiteral("B"), "QComboBox" } };
    for (request::Field f : request::fields) {
        list << RequiredControl { latin(request::name(f)), "QLineEdit" };
    }
    list << RequiredControl { QStringLiteral("L"), "QLabel" };
    for (request::Quantity q : request::quantities) {
        list << RequiredControl { latin(request::name(q)), "QLabel" };
        list << RequiredControl { latin(request::name(q)) + QStringLiteral("_exact"), "QLabel" };
    }
    for (request::Picture p : request::pictures) {
        list << RequiredControl { latin(pictureViewName(p)), "QLabel" };
    }
    for (const ButtonName& b : buttons) {
        list << RequiredControl { latin(b.name), "QPushButton" };
    }
    for (const LabelName& l : labels) {
        list << RequiredControl { latin(l.name), "QLabel" };
    }
    for (request::Field f : request::fields) {
        list << RequiredControl { QStringLiteral("label_") + latin(request::name(f)), "QLabel" };
    }
    for (request::Quantity q : request::quantities) {
        list << RequiredControl { QStringLiteral("label_") + latin(request::name(q)), "QLabel" };
    }
    list << RequiredControl { QStringLiteral("units"), "QComboBox" }
         << RequiredControl { QStringLiteral("unitsBtn"), "QPushButton" };
    list << RequiredControl { QStringLiteral("group_results"), "QGroupBox" }
         << RequiredControl { QStringLiteral("pictureTabs"), "QTabWidget" }
         << RequiredControl { QStringLiteral("tab_beam"), "QWidget" };
    return list;
}

ScreenControls ScreenControls::of(QWidget* form)
{
    ScreenControls c;
    c.A = control<QComboBox>(form, QStringLiteral("A"));
    c.B = control<QComboBox>(form, QStringLiteral("B"));
    for (request::Field f : request::fields) {
        c.inputs[static_cast<std::size_t>(f)] = control<QLineEdit>(form, latin(request::name(f)));
    }
    c.span = control<QLabel>(form, QStringLiteral("L"));
    for (request::Quantity q : request::quantities) {
        c.results[static_cast<std::size_t>(q)] = control<QLabel>(form, latin(request::name(q)));
        c.exacts[static_cast<std::size_t>(q)] =
            control<QLabel>(form, latin(request::name(q)) + QStringLiteral("_exact"));
    }
    for (request::Picture p : request::pictures) {
        c.pictures[static_cast<std::size_t>(p)] = control<QLabel>(form, latin(pictureViewName(p)));
    }
    for (const ButtonName& b : buttons) {
        c.*(b.member) = control<QPushButton>(form, latin(b.name));
    }
    for (const LabelName& l : labels) {
        c.*(l.member) = control<QLabel>(form, latin(l.name));
    }
    for (request::Field f : request::fields) {
        c.fieldLabels[static_cast<std::size_t>(f)] =
            control<QLabel>(form, QStringLiteral("label_") + latin(request::name(f)));
    }
    for (request::Quantity q : request::quantities) {
        c.resultLabels[static_cast<std::size_t>(q)] =
            control<QLabel>(form, QStringLiteral("label_") + latin(request::name(q)));
    }
    c.units = control<QComboBox>(form, QStringLiteral("units"));
    c.adjustUnits = control<QPushButton>(form, QStringLiteral("unitsBtn"));
    c.resultsGroup = control<QGroupBox>(form, QStringLiteral("group_results"));
    c.pictureTabs = control<QTabWidget>(form, QStringLiteral("pictureTabs"));
    c.beamPage = control<QWidget>(form, QStringLiteral("tab_beam"));
    return c;
}

} // namespace frontend
