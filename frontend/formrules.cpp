#include "formrules.h"

#include <array>

namespace {

struct Row {
    const char* code;
    const char* load; // "W", "w" or "Mo"
};

constexpr std::array<Row, 18> rows = { {
    { "nf1", "W" },
    { "nf10", "w" },
    { "nf100", "Mo" },
    { "pp1", "W" },
    { "pp10", "w" },
    { "pp100", "Mo" },
    { "pf1", "W" },
    { "pf10", "w" },
    { "pf100", "Mo" },
    { "ff1", "W" },
    { "ff10", "w" },
    { "ff100", "Mo" },
    { "fn1", "W" },
    { "fn10", "w" },
    { "fn100", "Mo" },
    { "fp1", "W" },
    { "fp10", "w" },
    { "fp100", "Mo" },
} };

// A point load or a moment acts at L1 with L2 to the far end, so the third
// segment is held at zero; the distributed load uses all three segments.
QStringList zeroedFor(const QString& load)
{
    if (load == QLatin1String("W")) {
        return { "w", "Mo", "L3" };
    }
    if (load == QLatin1String("w")) {
        return { "W", "Mo" };
    }
    return { "W", "w", "L3" };
}

} // namespace

std::optional<FormCase> formCaseFor(const QString& code)
{
    for (const Row& row : rows) {
        if (code == QLatin1String(row.code)) {
            return FormCase { QString::fromLatin1(row.code), zeroedFor(QString::fromLatin1(row.load)) };
        }
    }
    return std::nullopt;
}

QString picturePath(const QString& folder, int n)
{
    return QStringLiteral("./image/%1/0%2.png").arg(folder).arg(n);
}
