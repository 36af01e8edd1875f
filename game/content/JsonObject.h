// Walks one JSON object of a content file: fields are looked up by key (a missing required field
// is a problem) and, when the walk ends, keys that nobody looked up are reported as unknown, which
// catches misspelt field names instead of silently using defaults.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "game/content/JsonReader.h"

namespace house {

enum class Need { Required, Optional };

class JsonObject {
public:
    // Records "must be an object" when value is not one; every lookup then finds nothing. The
    // path is kept as given (see FieldPath): what it refers to must outlive the walk.
    JsonObject(JsonReader& reader, const nlohmann::json& value, FieldPath path);
    ~JsonObject();  // reports the unknown keys
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    bool IsObject() const { return _value.is_object(); }
    JsonReader& Reader() { return _reader; }
    FieldPath PathOf(std::string_view key) const { return _path.Key(key); }

    // The field's value, or null when it is absent (a problem when required) or this is no object.
    const nlohmann::json* Field(std::string_view key, Need need);

    // Typed fields: an absent optional field leaves `out` at its default and counts as fine.
    bool Int(std::string_view key, int& out, Need need, int min, int max);
    bool Number(std::string_view key, float& out, Need need);
    bool Positive(std::string_view key, float& out, Need need);
    bool String(std::string_view key, std::string& out, Need need);
    bool Bool(std::string_view key, bool& out, Need need);
    bool Cell(std::string_view key, CellPos& out, Need need);
    bool Vec3(std::string_view key, glm::vec3& out, Need need);
    bool Colour(std::string_view key, engine::Color& out, Need need);

private:
    JsonReader& _reader;
    const nlohmann::json& _value;
    FieldPath _path;
    std::vector<std::string_view> _used;  // keys of _value that were looked up
};

}  // namespace house
