#pragma once

#include <QString>

namespace diagram {

// The text of a value on a drawing: four significant digits of size (the largest magnitude
// of what it is shown beside), so that a value far below size, the rounding of a solve,
// reads 0. Trailing zeros are dropped; the minus is U+2212.
QString numberText(double value, double size);

} // namespace diagram
