#pragma once

#include "frontend/formloader.h"
#include "request/record.h"

#include <QList>

#include <array>
#include <cstddef>

class QComboBox;
class QGroupBox;
class QTabWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace frontend {

// The controls of the screen layout, found once, by name and class.
struct ScreenControls {
    QComboBox* A = nullptr;
    QComboBox* B = nullptr;
    std::array<QLineEdit*, request::fields.size()> inputs {}; // by request::Field
    QLabel* span = nullptr;
    std::array<QLabel*, request::quantities.size()> results {}; // by request::Quantity
    // Beside each result: its exact value where the result's text keeps too
    // few of its figures ("<name>_exact").
    std::array<QLabel*, request::quantities.size()> exacts {}; // by request::Quantity
    std::array<QLabel*, request::pictures.size()> pictures {}; // by request::Picture
    QPushButton* help = nullptr;
    QPushButton* calculate = nullptr;
    QPushButton* reset = nullptr;
    QPushButton* report = nullptr;
    QPushButton* copy = nullptr; // "Copy results"
    // The names beside the inputs, the span and the results ("label_W"),
    // which carry the reading of the case and the units; the results' frame.
    std::array<QLabel*, request::fields.size()> fieldLabels {}; // by request::Field
    QLabel* spanLabel = nullptr;
    std::array<QLabel*, request::quantities.size()> resultLabels {}; // by request::Quantity
    QGroupBox* resultsGroup = nullptr;
    QComboBox* units = nullptr; // the unit system
    QLabel* signNote = nullptr; // the signs and units of the results
    QPushButton* adjustUnits = nullptr;
    QLabel* formulaLine = nullptr; // the formula of the result under the pointer
    QLabel* smaxAt = nullptr; // where the maxima lie: "at x = 3.454"
    QLabel* mmaxAt = nullptr;
    QLabel* dmaxAt = nullptr;
    QTabWidget* pictureTabs = nullptr; // "Your beam" and "Case pictures"
    QWidget* beamPage = nullptr;

    QLineEdit* input(request::Field f) const { return inputs[static_cast<std::size_t>(f)]; }
    QLabel* result(request::Quantity q) const { return results[static_cast<std::size_t>(q)]; }
    QLabel* exact(request::Quantity q) const { return exacts[static_cast<std::size_t>(q)]; }
    QLabel* picture(request::Picture p) const { return pictures[static_cast<std::size_t>(p)]; }
    QLabel* fieldLabel(request::Field f) const { return fieldLabels[static_cast<std::size_t>(f)]; }
    QLabel* resultLabel(request::Quantity q) const { return resultLabels[static_cast<std::size_t>(q)]; }

    // The controls of a screen form that loadForm has checked.
    static ScreenControls of(QWidget* form);
};

// Every control of ScreenControls with its name and class, for the loader.
QList<RequiredControl> screenControlList();

} // namespace frontend
