#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a case code does to the form: the diagram folder under ./image/ and
// the fields it sets to "0" and disables, in their order.
struct FormCase {
    QString folder;
    QStringList zeroed;
};

// The row for one of the 18 case codes that have a diagram set; nullopt for
// every other code (no load, unsupported pairs, combined loads).
std::optional<FormCase> formCaseFor(const QString& code);

// "./image/<folder>/0N.png" for the model (1), shear (2), moment (3) and
// deflection (4) pictures.
QString picturePath(const QString& folder, int n);
