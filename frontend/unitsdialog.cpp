/*
 * Lets the user pick a unit for each kind of input and result, and sends every pick out as a
 * complete set of units. The pickers hold their units' enum values as item data, by which the
 * helper templates fill, read and select them. A pick runs through emitChosen() into units_ and
 * out as unitsChosen; units set elsewhere enter through showUnits(), which raises showing_ so that
 * its own selections do not go out as picks. The significant figures travel by their own signal,
 * outside units_.
 */
#include "frontend/unitsdialog.h"

#include "request/precision.h"
#include "request/units.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <span>

namespace frontend {

namespace {

using request::ForceUnit;
using request::LengthUnit;
using request::MomentUnit;
using request::StressUnit;

// The suffix changes only the text shown, not the value read back. current has to be among all:
// otherwise findData() gives -1, no entry is selected and chosen() reads 0. The box has no parent
// until the layouts give it one.
template <typename U> QComboBox* chooser(std::span<const U> all, U current, const QString& suffix = {})
{
    auto* box = new QComboBox;
    for (U u : all) {
        box->addItem(request::unitText(u) + suffix, static_cast<int>(u));
    }
    box->setCurrentIndex(box->findData(static_cast<int>(current)));
    return box;
}

template <typename U> U chosen(const QComboBox* box)
{
    return static_cast<U>(box->currentData().toInt());
}

template <typename U> void select(QComboBox* box, U unit)
{
    box->setCurrentIndex(box->findData(static_cast<int>(unit)));
}

} // namespace

UnitsDialog::UnitsDialog(const request::Units& units, int digits, QWidget* parent)
    : QDialog(parent)
    , units_(units)
{
    setWindowTitle(tr("Units"));
    // Closing destroys the dialog, so a pointer kept to it is good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout;
    force_ = chooser(request::allForceUnits(), units.force);
    length_ = chooser(request::allLengthUnits(), units.length);
    // Area, modulus and inertia are held as the length unit that is raised to the power; the
    // exponent is in the label alone.
    area_ = chooser(request::allLengthUnits(), units.area, QStringLiteral("\u00b2"));
    modulus_ = chooser(request::allLengthUnits(), units.modulus, QStringLiteral("\u00b3"));
    inertia_ = chooser(request::allLengthUnits(), units.inertia, QStringLiteral("\u2074"));
    elasticity_ = chooser(request::allStressUnits(), units.elasticity);
    shownForce_ = chooser(request::allForceUnits(), units.shownForce);
    shownMoment_ = chooser(request::allMomentUnits(), units.shownMoment);
    shownStress_ = chooser(request::allStressUnits(), units.shownStress);
    shownDeflection_ = chooser(request::allLengthUnits(), units.shownDeflection);
    form->addRow(tr("Forces W"), force_);
    form->addRow(tr("Lengths L1, L2, L3, x"), length_);
    form->addRow(tr("Shear area Aw"), area_);
    form->addRow(tr("Section modulus Z"), modulus_);
    form->addRow(tr("Inertia I"), inertia_);
    form->addRow(tr("Elasticity E"), elasticity_);
    form->addRow(new QLabel(tr("<b>Results shown in</b>")));
    form->addRow(tr("Forces"), shownForce_);
    form->addRow(tr("Moments"), shownMoment_);
    form->addRow(tr("Stresses"), shownStress_);
    form->addRow(tr("Deflections"), shownDeflection_);
    digits_ = new QSpinBox;
    digits_->setObjectName(QStringLiteral("digits"));
    // setValue() moves a number outside this range to the nearer end; with nothing connected yet,
    // digitsChosen does not tell of it.
    digits_->setRange(request::fewestDigits, request::mostDigits);
    digits_->setValue(digits);
    digits_->setToolTip(tr("Results in these units are the exact values to this many significant figures; "
                           "in consistent units, the exact value beside a result that keeps too few"));
    form->addRow(tr("Significant figures"), digits_);
    auto* note = new QLabel(tr("w and Mo take the units of the forces and lengths. Changing a unit keeps the "
                               "typed numbers and reads them in the new unit."));
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // Connected once the starting values stand, so building the dialog emits nothing.
    for (QComboBox* box : { force_, length_, area_, modulus_, inertia_, elasticity_, shownForce_,
             shownMoment_, shownStress_, shownDeflection_ }) {
        connect(box, &QComboBox::currentIndexChanged, this, &UnitsDialog::emitChosen);
    }
    connect(digits_, &QSpinBox::valueChanged, this, &UnitsDialog::digitsChosen);
}

void UnitsDialog::showUnits(const request::Units& units)
{
    // Ends the echo when a listener hands back the units just emitted.
    if (units == units_) {
        return;
    }
    units_ = units;
    // Each selection that moves an index calls emitChosen() at once. If force and length both
    // changed, the first call would send the new force with the old length and clear consistent.
    showing_ = true;
    select(force_, units.force);
    select(length_, units.length);
    select(area_, units.area);
    select(modulus_, units.modulus);
    select(inertia_, units.inertia);
    select(elasticity_, units.elasticity);
    select(shownForce_, units.shownForce);
    select(shownMoment_, units.shownMoment);
    select(shownStress_, units.shownStress);
    select(shownDeflection_, units.shownDeflection);
    showing_ = false;
}

void UnitsDialog::emitChosen()
{
    if (showing_) {
        return;
    }
    // A single pick ends the consistent state; every box is then read, so the units sent are those
    // on display.
    units_.consistent = false;
    units_.force = chosen<ForceUnit>(force_);
    units_.length = chosen<LengthUnit>(length_);
    units_.area = chosen<LengthUnit>(area_);
    units_.modulus = chosen<LengthUnit>(modulus_);
    units_.inertia = chosen<LengthUnit>(inertia_);
    units_.elasticity = chosen<StressUnit>(elasticity_);
    units_.shownForce = chosen<ForceUnit>(shownForce_);
    units_.shownMoment = chosen<MomentUnit>(shownMoment_);
    units_.shownStress = chosen<StressUnit>(shownStress_);
    units_.shownDeflection = chosen<LengthUnit>(shownDeflection_);
    emit unitsChosen(units_);
}

} // namespace frontend
