#pragma once

#include "beamreport/anybeamreport.h"
#include "beamreport/document.h"
#include "beamreport/formreport.h"

#include <QString>

#include <optional>

namespace beamreport {

// Writes the report as PDF at path (a new file renamed over whatever was
// there once it is complete): A4 unless Letter is asked for. Gives the
// error, "path: reason", on failure; none when the file is written.
std::optional<QString> writePdf(
    const QString& path, const AnyBeamReport& report, PageSize size = PageSize::A4);
std::optional<QString> writePdf(const QString& path, const FormReport& report, PageSize size = PageSize::A4);
std::optional<QString> writePdf(const QString& path, const Document& document, PageSize size = PageSize::A4);

} // namespace beamreport
