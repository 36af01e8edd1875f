// Material parameters.
#include "engine/render/Material.h"

#include <cmath>
#include <stdexcept>

namespace engine {

// Holds a name, a colour and float parameters looked up by name. GetFloat throws for a name that
// was never set, so HasFloat is the way to ask first, and SetFloat creates the entry when needed.
Material::Material(std::string name, Color color) : _name(std::move(name)), _color(color) {}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    if (it == _floats.end()) throw std::out_of_range("material '" + _name + "' has no float parameter '" + name + "'");
    return it->second;
}

void Material::SetFloat(const std::string& name, float value) {
    // Checked before the map is touched, so a refused value leaves the old one in place.
    if (!std::isfinite(value))
        throw std::invalid_argument("material '" + _name + "': float parameter '" + name + "' must be finite");
    // Tweens set the same parameter every frame: an existing entry is updated without allocating.
    auto it = _floats.find(name);
    if (it != _floats.end())
        it->second = value;
    else
        _floats.emplace(name, value);
}

bool Material::HasFloat(const std::string& name) const { return _floats.find(name) != _floats.end(); }

}  // namespace engine
