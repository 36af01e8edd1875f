// Each kind has one JSON shape, distinct from the others, so reading needs no type tags:
// int → integer, bool → boolean, number → float (always written with a fraction or exponent),
// string → string, list of names → array of strings, score record → {"FinalScore", "BestScore"}.
#include "framework/save/SaveData.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/serialization/StrictJson.h"

namespace orvo {
namespace {

using nlohmann::json;

// Keeps the store's map of keys to values and turns it into one JSON object, as text or
// MessagePack, and back. Serialize passes each value through Encode; Deserialize parses strictly
// and lets Decode pick the kind from the JSON type alone. Both throw on what they cannot carry, so
// a caller gets a whole result or an exception. A new kind of value therefore needs a shape of its
// own in Encode and a matching case in Decode.
json Encode(const std::string& key, const SaveValue& value) {
    if (!IsFinite(value)) throw std::invalid_argument("the value of '" + key + "' is not a finite number");
    return std::visit(
        [](const auto& v) -> json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, ScoreRecord>)
                return json{{"FinalScore", v.FinalScore}, {"BestScore", v.BestScore}};
            else
                return json(v);
        },
        value);
}

SaveValue Decode(const std::string& key, const json& j) {
    // Only builds the exception; the throw stays with the caller, so the compiler sees that those
    // branches end.
    auto fail = [&key](const char* why) -> std::runtime_error {
        return std::runtime_error("the value of '" + key + "' " + why);
    };
    switch (j.type()) {
        case json::value_t::boolean:
            return j.get<bool>();
        case json::value_t::number_integer: {
            auto n = j.get<int64_t>();
            if (n < INT_MIN || n > INT_MAX) throw fail("is out of the int range");
            return static_cast<int>(n);
        }
        // The library keeps a parsed non-negative integer as unsigned, so a plain 7 arrives here
        // and not in the case above. Only the upper bound needs a test: 3000000000 throws instead
        // of being cut to another number.
        case json::value_t::number_unsigned: {
            auto n = j.get<uint64_t>();
            if (n > static_cast<uint64_t>(INT_MAX)) throw fail("is out of the int range");
            return static_cast<int>(n);
        }
        case json::value_t::number_float: {
            // The reader refuses these already; a map that holds one could never be written again.
            const double number = j.get<double>();
            if (!std::isfinite(number)) throw fail("is not a finite number");
            return number;
        }
        case json::value_t::string:
            return j.get<std::string>();
        case json::value_t::array: {
            NameList names;
            names.reserve(j.size());
            for (const auto& item : j) {
                if (!item.is_string()) throw fail("is a list holding something other than names");
                names.push_back(item.get<std::string>());
            }
            return names;
        }
        case json::value_t::object: {
            auto scoreField = [&](const char* field) {
                // is_number takes integers too, so a score of 10 is read as well as 10.0.
                auto it = j.find(field);
                if (it == j.end() || !it->is_number()) throw fail("is a record without the score fields");
                const double number = it->get<double>();
                if (!std::isfinite(number)) throw fail("is a score record holding a number that is not finite");
                return number;
            };
            // With exactly two members and both fields required, a record with an extra or
            // misspelt field is refused.
            if (j.size() != 2) throw fail("is a record other than a score record");
            return ScoreRecord{scoreField("FinalScore"), scoreField("BestScore")};
        }
        default:
            throw fail("is of no saveable kind");
    }
}

}  // namespace

// The pointer leads into the map: it dies when the key is removed or the map is cleared or
// replaced.
const SaveValue* SaveData::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void SaveData::Set(std::string_view key, SaveValue value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

bool SaveData::Remove(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return false;
    _values.erase(it);
    return true;
}

std::vector<uint8_t> SaveData::Serialize(SaveFormat format) const {
    // Made an object at once, so that an empty map is written as {} and not as null, which
    // Deserialize would refuse.
    json root = json::object();
    for (const auto& [key, value] : _values) root[key] = Encode(key, value);
    if (format == SaveFormat::Binary) return json::to_msgpack(root);
    // dump throws on a string that is not UTF-8; SaveSystem::SetValue turns such text away
    // beforehand.
    std::string text = root.dump();
    return std::vector<uint8_t>(text.begin(), text.end());
}

SaveData SaveData::Deserialize(std::span<const uint8_t> bytes, SaveFormat format) {
    // Strict: a key written twice, or a number no writer of ours makes, means the bytes are damaged.
    json root = engine::ParseStrictJson(
        bytes, format == SaveFormat::Binary ? engine::JsonFormat::MessagePack : engine::JsonFormat::Text);
    if (!root.is_object()) throw std::runtime_error("the save data is not a map of keys to values");
    SaveData data;
    // One value that Decode refuses gives up the whole map, which lets the store turn to its
    // backup.
    for (const auto& [key, value] : root.items()) data._values.emplace(key, Decode(key, value));
    return data;
}

}  // namespace orvo
