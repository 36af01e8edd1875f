// A field a JSON reader may fill: its name in the JSON object and the field itself. A record lists
// its fields once, next to the fields, as a system lists its saved fields:
//
//     struct DailyGift {
//         int coins = 10;
//         std::string title = "Gift";
//         orvo::JsonFieldList JsonFields() { return {orvo::JsonField("coins", coins), orvo::JsonField("title", title)};
//         }
//     };
#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orvo {

using JsonFieldRef = std::variant<int*, bool*, float*, double*, std::string*, std::vector<std::string>*>;

struct JsonFieldEntry {
    std::string name;
    JsonFieldRef field;
};

using JsonFieldList = std::vector<JsonFieldEntry>;

template <class F>
requires std::is_constructible_v<JsonFieldRef, F*> JsonFieldEntry JsonField(std::string name, F& field) {
    return JsonFieldEntry{std::move(name), JsonFieldRef(&field)};
}

// A record whose fields a JSON object can fill by name.
template <class T>
concept JsonRecord = std::is_default_constructible_v<T> && requires(T record) {
    { record.JsonFields() } -> std::same_as<JsonFieldList>;
};

// Fills the listed fields from the object's members of the same names; members it does not list
// are ignored, fields it does not name keep their values. Throws std::invalid_argument naming the
// member when the JSON is not an object or a member is not of its field's kind (a whole number for
// an int, true or false for a bool, a number for a float or double, a string, a list of strings).
void ReadJsonFields(const nlohmann::json& json, const JsonFieldList& fields);

}  // namespace orvo
