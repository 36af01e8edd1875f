// Reads typed values out of one content file's JSON and records every problem with the file and
// the field's path, so that a designer sees all mistakes of a file at once.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "game/content/ContentProblem.h"
#include "game/content/Geometry.h"

namespace house {

// Where a value sits in its file ("rooms[2].at"), written out only when a problem is recorded, so
// that a file without problems builds no path texts. A path refers to the texts it is made from
// and to its parent path: neither may go before it does.
class FieldPath {
public:
    // A whole path given as text; implicit, so that a plain "plan" or a kept string is a path.
    FieldPath(const char* whole) : _base(whole) {}
    FieldPath(const std::string& whole) : _base(whole) {}
    FieldPath(std::string&&) = delete;  // it would refer to a text that is gone

    // "parent[index]" under a parent given as text.
    static FieldPath Index(std::string_view parent, size_t index) { return {nullptr, parent, {}, index, true}; }
    // "this.key", or the bare key under an empty path; "this[index]".
    FieldPath Key(std::string_view key) const { return {this, {}, key, 0, false}; }
    FieldPath At(size_t index) const { return {this, {}, {}, index, true}; }

    std::string ToString() const;

private:
    FieldPath(const FieldPath* outer, std::string_view base, std::string_view key, size_t index, bool indexed)
        : _outer(outer), _base(base), _key(key), _index(index), _indexed(indexed), _whole(false) {}

    const FieldPath* _outer = nullptr;  // the parent; when null, the parent is _base
    std::string_view _base;
    std::string_view _key;
    size_t _index = 0;
    bool _indexed = false;
    bool _whole = true;  // the path is _base as it stands
};

class JsonReader {
public:
    JsonReader(std::string file, std::vector<ContentProblem>& problems) : _file(std::move(file)), _problems(problems) {}

    const std::string& File() const { return _file; }
    void Problem(const FieldPath& field, std::string reason);
    // Problems recorded through this reader so far.
    int ProblemCount() const { return _count; }

    // Each reader checks one value found at `field`; on a problem it records it, leaves `out`
    // alone and returns false.
    bool ReadInt(const nlohmann::json& v, const FieldPath& field, int& out, int min, int max);
    bool ReadNumber(const nlohmann::json& v, const FieldPath& field, float& out);
    bool ReadPositive(const nlohmann::json& v, const FieldPath& field, float& out);      // > 0
    bool ReadString(const nlohmann::json& v, const FieldPath& field, std::string& out);  // not empty
    bool ReadBool(const nlohmann::json& v, const FieldPath& field, bool& out);
    bool ReadCell(const nlohmann::json& v, const FieldPath& field, CellPos& out);  // [x, y], integers
    bool ReadVec2(const nlohmann::json& v, const FieldPath& field, glm::vec2& out);
    bool ReadVec3(const nlohmann::json& v, const FieldPath& field, glm::vec3& out);
    bool ReadColour(const nlohmann::json& v, const FieldPath& field, engine::Color& out);  // "#rrggbb[aa]"

private:
    std::string _file;
    std::vector<ContentProblem>& _problems;
    int _count = 0;
};

}  // namespace house
