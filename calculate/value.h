#pragma once

#include <string>

namespace calculate {

// A result value: not yet computed, a computed double, the integer zero a
// case stores as a constant, or the text "---" of a reaction not reported.
class Value {
public:
    enum class Kind : unsigned char { Unset, Number, IntegerZero, Dashes };

    constexpr Value() = default;
    constexpr Value(double v)
        : kind_(Kind::Number)
        , number_(v)
    {
    } // NOLINT: values read as doubles

    static constexpr Value integerZero() { return Value(Kind::IntegerZero); }
    static constexpr Value dashes() { return Value(Kind::Dashes); }

    constexpr Kind kind() const { return kind_; }
    constexpr bool isSet() const { return kind_ != Kind::Unset; }

    // The value as a double; the integer zero reads as 0.0. Only meaningful
    // for Number and IntegerZero.
    constexpr double number() const { return kind_ == Kind::Number ? number_ : 0.0; }

    // "0" for the integer zero, "---" for the dashes, the number text of a
    // double, and the empty text for an unset value.
    std::string text() const;

private:
    constexpr explicit Value(Kind k)
        : kind_(k)
    {
    }

    Kind kind_ = Kind::Unset;
    double number_ = 0.0;
};

} // namespace calculate
