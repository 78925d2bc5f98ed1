#pragma once

// A small reader of JSON text (RFC 8259), standard library only: a beam a
// line of a batch is read many thousand times a second, so the document is
// plain values without a detour through Qt's containers. Strings are UTF-8
// with their escapes undone; numbers are doubles read exactly as the text
// gives them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace request::json {

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Value> items;
    // An object's members in the text's order: keys[i] names values[i].
    std::vector<std::string> keys;
    std::vector<Value> values;

    bool isNumber() const { return kind == Kind::Number; }
    bool isString() const { return kind == Kind::String; }
    bool isArray() const { return kind == Kind::Array; }
    bool isObject() const { return kind == Kind::Object; }
    // The member of an object by its key; none where there is no such key.
    const Value* member(std::string_view key) const;
};

struct Parsed {
    std::optional<Value> value;
    std::string error; // why the text is not JSON, when there is no value
    std::size_t offset = 0; // the byte where reading stopped, from 1
};

// Reads one JSON value that fills the whole text but for white space. A key
// given twice in one object, nesting deeper than 64 levels, a number out of
// the double's range and bytes that are not UTF-8 inside a string are errors.
Parsed parse(std::string_view text);

} // namespace request::json
