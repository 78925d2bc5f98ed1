#pragma once

#include "request/unitset.h"

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace frontend {

// The program's own settings per user (the remembered units, the recent
// case files), in $XDG_CONFIG_HOME/spanlet/spanlet.conf (~/.config when the
// variable is unset or not absolute).
//
// The file is read once a run through the data files' safe reader: a
// regular file only, never through a link, never from a FIFO or device,
// without waiting, at most settingsFileLimit bytes. Anything else there is
// not read: the defaults are used and settingsNotice() says why, and the
// next change replaces the entry with a regular file (a link's target is
// never written). The recent list is kept to its last recentLimit entries.
// Each object works on a private copy of the settings and writes a change
// back when it goes, as a new file renamed over the old one.
std::unique_ptr<QSettings> programSettings();

// Why the settings file was not read, or is not kept (HOME unset), in one
// sentence; empty when it was read or there was none yet.
QString settingsNotice();

// The settings file of this run; empty when there is none (HOME unset).
QString settingsFilePath();

// The units and the significant figures chosen last, for the next run and
// for a new case; none when none were kept or what is kept does not read as
// such (digits outside request::fewestDigits to request::mostDigits).
std::optional<request::Units> rememberedUnits();
std::optional<int> rememberedDigits();
// Keeps the choice; the file is written only when it changes.
void rememberUnits(const request::Units& units);
void rememberDigits(int digits);

inline constexpr int recentLimit = 10;
// Far more than the program writes (ten paths and the units); a bigger file
// is not read.
inline constexpr qint64 settingsFileLimit = 16 << 20;

} // namespace frontend
