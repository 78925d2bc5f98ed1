#pragma once

#include "request/calcrequest.h"
#include "request/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace request {

// What the supports and loads do to the form: the diagram set to show, the
// fields to disable and, among them, the fields to set to "0". Every other
// input is enabled.
struct FormState {
    QString pictureFolder; // "none" when no case covers the choice
    bool mirrored = false; // L1, x and R1 read from B
    QList<Field> disabled;
    QList<Field> zeroed; // written in this order, each then disabled
};

// The form state rule: classifies the supports and the three load texts.
// A load text that does not parse gives nullopt after the line
// "on_bound_ValueError" (the form then stays as it is); an unknown support
// hands "e" to the sink, and a choice that no case covers "Case Nothing".
std::optional<FormState> formStateFor(const QString& A, const QString& B, const QString& W, const QString& w,
    const QString& Mo, const RequestOptions& options = {});

// The span refresh: the number text of (L1 + L2) + L3, or nullopt after the
// line "on_text_ValueError" when a length does not parse.
std::optional<QString> spanText(
    const QString& L1, const QString& L2, const QString& L3, const RequestOptions& options = {});

} // namespace request
