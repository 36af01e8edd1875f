// How a surface looks: a colour, an optional texture by name and named float parameters that the
// renderer's shaders read (the rooms' "_Transition" blends from colour to gray, for example).
// A plain value: each renderer owns its own copy.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = colors::White);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Empty when the material has no texture.
    const std::string& textureName() const { return _textureName; }
    bool hasTexture() const { return !_textureName.empty(); }
    void SetTextureName(std::string name) { _textureName = std::move(name); }

    // Reading a parameter the material does not have throws std::out_of_range naming both; ask
    // HasFloat first where it may be missing.
    float GetFloat(const std::string& name) const;
    // Adds the parameter when it is new. A non-finite value throws std::invalid_argument.
    void SetFloat(const std::string& name, float value);
    bool HasFloat(const std::string& name) const;
    const std::map<std::string, float, std::less<>>& floats() const { return _floats; }

    bool operator==(const Material&) const = default;

private:
    std::string _name;
    Color _color = colors::White;
    std::string _textureName;
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
