// Kind names, finiteness, text and the field accessors.
#include "framework/save/SaveValue.h"

#include <algorithm>

#include "engine/serialization/StrictJson.h"
#include "framework/core/SavedField.h"

namespace orvo {

// Maps the variant's index to its message name, so the cases must follow the order of the
// alternatives in SaveValue. ScoreRecord, index 5, is reached through the default.
std::string_view KindName(const SaveValue& value) {
    switch (value.index()) {
        case 0:
            return KindNameOf<int>();
        case 1:
            return KindNameOf<bool>();
        case 2:
            return KindNameOf<double>();
        case 3:
            return KindNameOf<std::string>();
        case 4:
            return KindNameOf<NameList>();
        default:
            return KindNameOf<ScoreRecord>();
    }
}

// Only a double and the two numbers of a ScoreRecord can be infinite or NaN; the other kinds pass
// at once.
bool IsFinite(const SaveValue& value) {
    if (const double* number = std::get_if<double>(&value)) return std::isfinite(*number);
    if (const ScoreRecord* score = std::get_if<ScoreRecord>(&value))
        return std::isfinite(score->FinalScore) && std::isfinite(score->BestScore);
    return true;
}

bool IsValidText(const SaveValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return engine::IsValidUtf8(*text);
    if (const NameList* names = std::get_if<NameList>(&value))
        return std::all_of(names->begin(), names->end(), [](const std::string& n) { return engine::IsValidUtf8(n); });
    return true;
}

SaveValue ReadField(const FieldRef& field) {
    return std::visit([](auto* f) { return ToSaveValue(*f); }, field);
}

// The type of the visited pointer selects the check: a stored 1e39 suits a double field but not a
// float one, whose limit is about 3.4e38.
bool FieldAccepts(const FieldRef& field, const SaveValue& value) {
    return std::visit([&](auto* f) { return HoldsKind<std::remove_pointer_t<decltype(f)>>(value); }, field);
}

// FromSaveValue throws before the assignment happens, so a refused value leaves the field as it
// was.
void WriteField(const FieldRef& field, const SaveValue& value, std::string_view key) {
    std::visit([&](auto* f) { *f = FromSaveValue<std::remove_pointer_t<decltype(f)>>(value, key); }, field);
}

}  // namespace orvo
