#pragma once

#include "report/report.h"
#include "request/casefile.h"

#include <QString>

namespace frontend {

// The texts the user gives a case for its heading: kept in the case file,
// printed under the report's title and above the copied results. Any of
// them may be empty.
struct ProjectTexts {
    QString project;
    QString title;
    QString engineer;
    QString note;

    bool operator==(const ProjectTexts&) const = default;

    static ProjectTexts of(const request::CaseFile& file)
    {
        return { file.project, file.title, file.engineer, file.note };
    }
    void putInto(request::CaseFile& file) const
    {
        file.project = project;
        file.title = title;
        file.engineer = engineer;
        file.note = note;
    }
    void putInto(report::ReportData& data) const
    {
        data.project = project;
        data.title = title;
        data.engineer = engineer;
        data.note = note;
    }
};

} // namespace frontend
