/*
 * Ties the members of ScreenControls to the object names used in the screen's form. One generic
 * walk passes a name together with a reference to its member, and the visitor decides what to do
 * with the pair: screenControlList records name and class, while ScreenControls::of stores the
 * widget it looks up. The form given to the latter must already have passed loadForm's check.
 */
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
    // The enumerator's value is the index, so the order must follow request::Picture; a picture
    // added there without a name here would read past the end.
    constexpr const char* names[] = { "picture_mode", "picture_shea", "picture_mome", "picture_diff" };
    return names[static_cast<std::size_t>(p)];
}

// The buttons and the members that hold them.
struct ButtonName {
    const char* name;
    // A pointer to member belongs to no object, so the table can be constant and eachControl
    // applies it to whichever ScreenControls it is given.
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

// Every control of the screen, once: hands visit each control's object name
// and the member that holds it, whose type is the control's class. The list
// for the loader and the finding of the controls both come from here.
template <typename Visit> void eachControl(ScreenControls& c, Visit&& visit)
{
    using std::size_t;
    visit(QStringLiteral("A"), c.A);
    visit(QStringLiteral("B"), c.B);
    for (request::Field f : request::fields) {
        // The value of f indexes an array of request::fields.size() entries, so the enumerators
        // must stay below that size.
        visit(latin(request::name(f)), c.inputs[static_cast<size_t>(f)]);
    }
    visit(QStringLiteral("L"), c.span);
    for (request::Quantity q : request::quantities) {
        visit(latin(request::name(q)), c.results[static_cast<size_t>(q)]);
        visit(latin(request::name(q)) + QStringLiteral("_exact"), c.exacts[static_cast<size_t>(q)]);
    }
    for (request::Picture p : request::pictures) {
        visit(latin(pictureViewName(p)), c.pictures[static_cast<size_t>(p)]);
    }
    for (const ButtonName& b : buttons) {
        visit(latin(b.name), c.*(b.member));
    }
    for (const LabelName& l : labels) {
        visit(latin(l.name), c.*(l.member));
    }
    for (request::Field f : request::fields) {
        visit(QStringLiteral("label_") + latin(request::name(f)), c.fieldLabels[static_cast<size_t>(f)]);
    }
    for (request::Quantity q : request::quantities) {
        visit(QStringLiteral("label_") + latin(request::name(q)), c.resultLabels[static_cast<size_t>(q)]);
    }
    visit(QStringLiteral("units"), c.units);
    visit(QStringLiteral("unitsBtn"), c.adjustUnits);
    visit(QStringLiteral("group_results"), c.resultsGroup);
    visit(QStringLiteral("pictureTabs"), c.pictureTabs);
    visit(QStringLiteral("tab_beam"), c.beamPage);
}

} // namespace

QList<RequiredControl> screenControlList()
{
    QList<RequiredControl> list;
    // Supplies members to refer to; their null values are never read, only their types.
    ScreenControls none;
    eachControl(none, [&list]<typename T>(const QString& name, T*&) {
        // T comes from the member's declaration: QComboBox* A yields "A" with "QComboBox", so
        // changing a member's type changes the class listed.
        list << RequiredControl { name, T::staticMetaObject.className() };
    });
    return list;
}

ScreenControls ScreenControls::of(QWidget* form)
{
    ScreenControls c;
    // The member is taken by reference, so the assignment fills c itself.
    eachControl(c, [form]<typename T>(const QString& name, T*& member) { member = control<T>(form, name); });
    return c;
}

} // namespace frontend
