#pragma once

#include "request/unitset.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace frontend {

// The unit of each kind of input and result, chosen one by one after a
// preset, and the significant figures of the results; every change applies
// at once. Opens without waiting (show()).
class UnitsDialog : public QDialog {
    Q_OBJECT
public:
    UnitsDialog(const request::Units& units, int digits, QWidget* parent);

    // Shows units chosen elsewhere (a preset picked while the dialog is
    // open) without choosing them again.
    void showUnits(const request::Units& units);

signals:
    void unitsChosen(const request::Units& units);
    void digitsChosen(int digits);

private:
    void emitChosen();

    request::Units units_;
    QComboBox* force_ = nullptr;
    QComboBox* length_ = nullptr;
    QComboBox* area_ = nullptr;
    QComboBox* modulus_ = nullptr;
    QComboBox* inertia_ = nullptr;
    QComboBox* elasticity_ = nullptr;
    QComboBox* shownForce_ = nullptr;
    QComboBox* shownMoment_ = nullptr;
    QComboBox* shownStress_ = nullptr;
    QComboBox* shownDeflection_ = nullptr;
    QSpinBox* digits_ = nullptr;
    bool showing_ = false;
};

} // namespace frontend
