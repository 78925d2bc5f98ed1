#pragma once

#include "request/unitset.h"

#include <QDialog>

class QComboBox;

namespace frontend {

// The unit of each kind of input and result, chosen one by one after a
// preset; every change applies at once. Opens without waiting (show()).
class UnitsDialog : public QDialog {
    Q_OBJECT
public:
    UnitsDialog(const request::Units& units, QWidget* parent);

signals:
    void unitsChosen(const request::Units& units);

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
};

} // namespace frontend
