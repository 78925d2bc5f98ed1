#pragma once

#include <QString>

namespace frontend {

// A tool tip (or any text Qt reads as rich text when it looks like markup)
// that shows text as it stands. Qt takes a text that might be markup for
// rich text, so a typed "<img src=/dev/zero>" would be loaded as a picture;
// such a text comes back escaped inside a paragraph that keeps its spaces
// and line breaks. Any other text comes back unchanged, since Qt already
// shows it as plain text.
QString plainToolTip(const QString& text);

} // namespace frontend
