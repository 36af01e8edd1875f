// Colours are RGBA floats in 0..1.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

using Color = glm::vec4;

namespace colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Gray{0.5f, 0.5f, 0.5f, 1};
}  // namespace colors

}  // namespace engine
