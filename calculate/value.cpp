/*
 * Turns a result value into its display text, with one form for each kind it can hold.
 */
#include "value.h"

#include "number.h"

namespace calculate {

std::string Value::text() const
{
    switch (kind_) {
    case Kind::Number:
        return numberText(number_);
    case Kind::IntegerZero:
        return "0";
    case Kind::Dashes:
        return "---";
    case Kind::Unset:
        break;
    }
    return {};
}

} // namespace calculate
