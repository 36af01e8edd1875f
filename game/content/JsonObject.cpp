// Field lookup with missing and unknown key reports.
#include "game/content/JsonObject.h"

#include <algorithm>

namespace house {

// Walks one JSON object by marking each key it finds and, on destruction, reporting the keys left
// unmarked. Typed getters go through Field for presence, then hand the value to the reader, which
// checks type and range and records its own problems. The unknown-key report comes when the object
// goes out of scope, so the reader and the JSON value must still be alive then. A value that is no
// object gets a single problem here, and later lookups stay silent.
JsonObject::JsonObject(JsonReader& reader, const nlohmann::json& value, FieldPath path)
    : _reader(reader), _value(value), _path(path) {
    if (!_value.is_object()) _reader.Problem(_path, "must be an object { ... }");
}

JsonObject::~JsonObject() {
    if (!_value.is_object()) return;
    for (const auto& [key, value] : _value.items())
        if (std::find(_used.begin(), _used.end(), key) == _used.end()) _reader.Problem(PathOf(key), "unknown field");
}

const nlohmann::json* JsonObject::Field(std::string_view key, Need need) {
    if (!_value.is_object()) return nullptr;
    auto it = _value.find(key);
    // Only absence counts as missing: a key written with null is found and goes on to the type
    // check.
    if (it == _value.end()) {
        if (need == Need::Required) _reader.Problem(PathOf(key), "required field is missing");
        return nullptr;
    }
    // Keeps a view of the document's own key, since the caller's text may not last until the
    // destructor. Marking comes before any type check, so a field of the wrong type is not also
    // called unknown.
    _used.push_back(it.key());
    return &*it;
}

bool JsonObject::Int(std::string_view key, int& out, Need need, int min, int max) {
    const nlohmann::json* v = Field(key, need);
    // Without a value, the result is true only for an optional field of a real object, and out
    // stays untouched.
    return v ? _reader.ReadInt(*v, PathOf(key), out, min, max) : need == Need::Optional && IsObject();
}

bool JsonObject::Number(std::string_view key, float& out, Need need) {
    const nlohmann::json* v = Field(key, need);
    return v ? _reader.ReadNumber(*v, PathOf(key), out) : need == Need::Optional && IsObject();
}

bool JsonObject::Positive(std::string_view key, float& out, Need need) {
    const nlohmann::json* v = Field(key, need);
    return v ? _reader.ReadPositive(*v, PathOf(key), out) : need == Need::Optional && IsObject();
}

bool JsonObject::String(std::string_view key, std::string& out, Need need) {
    const nlohmann::json* v = Field(key, need);
    return v ? _reader.ReadString(*v, PathOf(key), out) : need == Need::Optional && IsObject();
}

bool JsonObject::Bool(std::string_view key, bool& out, Need need) {
    const nlohmann::json* v = Field(key, need);
    return v ? _reader.ReadBool(*v, PathOf(key), out) : need == Need::Optional && IsObject();
}

bool JsonObject::Cell(std::string_view key, CellPos& out, Need need) {
    const nlohmann::json* v = Field(key, need);
    return v ? _reader.ReadCell(*v, PathOf(key), out) : need == Need::Optional && IsObject();
}

bool JsonObject::Vec3(std::string_view key, glm::vec3& out, Need need) {
    const nlohmann::json* v = Field(key, need);
    return v ? _reader.ReadVec3(*v, PathOf(key), out) : need == Need::Optional && IsObject();
}

bool JsonObject::Colour(std::string_view key, engine::Color& out, Need need) {
    const nlohmann::json* v = Field(key, need);
    return v ? _reader.ReadColour(*v, PathOf(key), out) : need == Need::Optional && IsObject();
}

}  // namespace house
