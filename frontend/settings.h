#pragma once

#include <QSettings>

#include <memory>

namespace frontend {

// The program's own settings per user (the remembered units). Named in
// full, so they are read and written whatever the application's names.
inline std::unique_ptr<QSettings> programSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("spanlet"), QStringLiteral("spanlet"));
}

} // namespace frontend
