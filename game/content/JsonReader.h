// Reads typed values out of one content file's JSON and records every problem with the file and
// the field's path, so that a designer sees all mistakes of a file at once.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/content/ContentProblem.h"
#include "game/content/Geometry.h"

namespace house {

class JsonReader {
public:
    JsonReader(std::string file, std::vector<ContentProblem>& problems) : _file(std::move(file)), _problems(problems) {}

    const std::string& File() const { return _file; }
    void Problem(std::string field, std::string reason);
    // Problems recorded through this reader so far.
    int ProblemCount() const { return _count; }

    // Each reader checks one value found at `field`; on a problem it records it, leaves `out`
    // alone and returns false.
    bool ReadInt(const nlohmann::json& v, const std::string& field, int& out, int min, int max);
    bool ReadNumber(const nlohmann::json& v, const std::string& field, float& out);
    bool ReadPositive(const nlohmann::json& v, const std::string& field, float& out);      // > 0
    bool ReadString(const nlohmann::json& v, const std::string& field, std::string& out);  // not empty
    bool ReadBool(const nlohmann::json& v, const std::string& field, bool& out);
    bool ReadCell(const nlohmann::json& v, const std::string& field, CellPos& out);  // [x, y], integers
    bool ReadVec2(const nlohmann::json& v, const std::string& field, glm::vec2& out);
    bool ReadVec3(const nlohmann::json& v, const std::string& field, glm::vec3& out);
    bool ReadColour(const nlohmann::json& v, const std::string& field, engine::Color& out);  // "#rrggbb[aa]"

    // "a.b" and "a[2]" paths; an empty parent gives the bare key.
    static std::string Join(const std::string& parent, std::string_view key);
    static std::string Index(const std::string& parent, size_t index);

private:
    std::string _file;
    std::vector<ContentProblem>& _problems;
    int _count = 0;
};

}  // namespace house
