// The kinds of value the save store keeps: a closed set, so that every one reads back unchanged in
// both file formats. A float is kept as a double and reads back exactly.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/core/SavedField.h"
#include "framework/save/SaveValueTypeError.h"

namespace orvo {

using SaveValue = std::variant<int, bool, double, std::string, NameList, ScoreRecord>;

template <class T>
concept SaveableValue =
    std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, NameList> || std::is_same_v<T, ScoreRecord>;

// "an int", "a bool", ...: for messages.
std::string_view KindName(const SaveValue& value);

template <SaveableValue T>
constexpr std::string_view KindNameOf() {
    if constexpr (std::is_same_v<T, int>)
        return "an int";
    else if constexpr (std::is_same_v<T, bool>)
        return "a bool";
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        return "a number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "a string";
    else if constexpr (std::is_same_v<T, NameList>)
        return "a list of names";
    else
        return "a score record";
}

template <SaveableValue T>
SaveValue ToSaveValue(const T& value) {
    if constexpr (std::is_same_v<T, float>)
        return static_cast<double>(value);
    else
        return value;
}

// Whether a value can be read as a T: the same kind, and for a float a number within float range.
template <SaveableValue T>
bool HoldsKind(const SaveValue& value) {
    if constexpr (std::is_same_v<T, float>) {
        const double* number = std::get_if<double>(&value);
        return number && std::abs(*number) <= static_cast<double>(std::numeric_limits<float>::max());
    } else {
        return std::holds_alternative<T>(value);
    }
}

// The value as a T; SaveValueTypeError naming the key when it holds another kind.
template <SaveableValue T>
T FromSaveValue(const SaveValue& value, std::string_view key) {
    using Stored = std::conditional_t<std::is_same_v<T, float>, double, T>;
    if (!HoldsKind<T>(value))
        throw SaveValueTypeError(key,
                                 std::is_same_v<T, float> && std::holds_alternative<double>(value)
                                     ? "a number beyond the float range"
                                     : KindName(value),
                                 KindNameOf<T>());
    return static_cast<T>(std::get<Stored>(value));
}

// The field's current value.
SaveValue ReadField(const FieldRef& field);
// Whether WriteField can put the value into the field: the same kind, and for a float field a
// number within float range.
bool FieldAccepts(const FieldRef& field, const SaveValue& value);
// Writes a stored value into the field; SaveValueTypeError naming the key when the kinds differ.
void WriteField(const FieldRef& field, const SaveValue& value, std::string_view key);

// False for a number (or a score) that is infinite or not a number: JSON cannot hold those.
bool IsFinite(const SaveValue& value);
// False for text (or a name of a list) that is not UTF-8: JSON cannot hold that either.
bool IsValidText(const SaveValue& value);

}  // namespace orvo
