// Typed value checks for content JSON, each with the field path in its message.
#include "game/content/JsonReader.h"

#include <fmt/format.h>

#include <cmath>

namespace house {

// Turns JSON values into typed ones, recording a problem with the field's path whenever a value
// does not fit. Each Read method returns false on failure and writes its output only after every
// check has passed, so defaults survive bad input. Compound values such as cells and vectors read
// their parts through the scalar readers, with indexed paths. Paths are linked pieces that become
// text here, outermost first: index 2 under "a", then key "x", gives "a[2].x".
std::string FieldPath::ToString() const {
    if (_whole) return std::string(_base);
    std::string parent = _outer ? _outer->ToString() : std::string(_base);
    if (_indexed) return fmt::format("{}[{}]", parent, _index);
    return parent.empty() ? std::string(_key) : fmt::format("{}.{}", parent, _key);
}

// The path becomes text only when something has failed, and the stored problem no longer depends
// on the pieces it was built from.
void JsonReader::Problem(const FieldPath& field, std::string reason) {
    _problems.push_back({_file, field.ToString(), std::move(reason)});
    ++_count;
}

bool JsonReader::ReadInt(const nlohmann::json& v, const FieldPath& field, int& out, int min, int max) {
    // A JSON number like 2.0 is accepted as an integer only when it is one exactly.
    bool whole = v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>());
    if (!whole) {
        Problem(field, "must be a whole number");
        return false;
    }
    // The range is tested as a double before the cast, because casting a whole number such as
    // 1e300 to int would be undefined. Both bounds are allowed.
    double value = v.get<double>();
    if (value < min || value > max) {
        Problem(field, fmt::format("must be from {} to {}, not {}", min, max, v.dump()));
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool JsonReader::ReadNumber(const nlohmann::json& v, const FieldPath& field, float& out) {
    if (!v.is_number()) {
        Problem(field, "must be a number");
        return false;
    }
    double value = v.get<double>();
    // The finite test is needed on its own, since NaN would pass the size comparison. Exactly 1e6
    // either way is still accepted.
    if (!std::isfinite(value) || std::abs(value) > 1e6) {
        Problem(field, "must be a finite number of sensible size");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool JsonReader::ReadPositive(const nlohmann::json& v, const FieldPath& field, float& out) {
    // Read into a local so that zero or a negative number leaves out unchanged. The test sees the
    // float, so a tiny 1e-60 has become 0 and is refused.
    float value = 0;
    if (!ReadNumber(v, field, value)) return false;
    if (value <= 0) {
        Problem(field, fmt::format("must be greater than 0, not {}", v.dump()));
        return false;
    }
    out = value;
    return true;
}

bool JsonReader::ReadString(const nlohmann::json& v, const FieldPath& field, std::string& out) {
    // The type test must come first, because get_ref throws when the value is not a string.
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        Problem(field, "must be a text that is not empty");
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool JsonReader::ReadBool(const nlohmann::json& v, const FieldPath& field, bool& out) {
    if (!v.is_boolean()) {
        Problem(field, "must be true or false");
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool JsonReader::ReadCell(const nlohmann::json& v, const FieldPath& field, CellPos& out) {
    constexpr int LIMIT = 64;  // far beyond any board, small enough that sums never overflow
    if (!v.is_array() || v.size() != 2) {
        Problem(field, "must be a cell [x, y]");
        return false;
    }
    CellPos cell{};
    bool ok = ReadInt(v[0], field.At(0), cell.x, -LIMIT, LIMIT);
    // The read stands left of && so that it runs even after x has failed, and both bad coordinates
    // are reported in one pass.
    ok = ReadInt(v[1], field.At(1), cell.y, -LIMIT, LIMIT) && ok;
    if (ok) out = cell;
    return ok;
}

bool JsonReader::ReadVec2(const nlohmann::json& v, const FieldPath& field, glm::vec2& out) {
    if (!v.is_array() || v.size() != 2) {
        Problem(field, "must be a pair of numbers [x, z]");
        return false;
    }
    // The second number, a world z, lands in y.
    glm::vec2 value{};
    bool ok = ReadNumber(v[0], field.At(0), value.x);
    ok = ReadNumber(v[1], field.At(1), value.y) && ok;
    if (ok) out = value;
    return ok;
}

bool JsonReader::ReadVec3(const nlohmann::json& v, const FieldPath& field, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) {
        Problem(field, "must be three numbers [x, y, z]");
        return false;
    }
    glm::vec3 value{};
    bool ok = true;
    // Reads all three components even after a failure, so one bad vector can record up to three
    // problems.
    for (size_t i = 0; i < 3; ++i) ok = ReadNumber(v[i], field.At(i), value[static_cast<glm::length_t>(i)]) && ok;
    if (ok) out = value;
    return ok;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool JsonReader::ReadColour(const nlohmann::json& v, const FieldPath& field, engine::Color& out) {
    const std::string* text = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
    bool shaped = text && (text->size() == 7 || text->size() == 9) && (*text)[0] == '#';
    // Alpha starts at 1 and keeps that value when the text has only six digits.
    engine::Color colour{0, 0, 0, 1};
    // Each step takes two digits after the '#', and i / 2 is the channel. For "#ff8000", i = 0
    // gives 255 (1.0), i = 2 gives 128 (about 0.502) and i = 4 gives 0; at i = 6 the text is used
    // up.
    for (size_t i = 0; shaped && i + 1 < text->size(); i += 2) {
        int hi = HexDigit((*text)[i + 1]), lo = i + 2 < text->size() ? HexDigit((*text)[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            shaped = false;
            break;
        }
        colour[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // A value that is no string, a wrong length and a bad digit all end here, with one message for
    // the whole colour.
    if (!shaped) {
        Problem(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return false;
    }
    out = colour;
    return true;
}

}  // namespace house
