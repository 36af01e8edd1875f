// The two shader programs' sources (GLSL ES 3.00) and their attribute locations.
#pragma once

namespace engine::sdl::shaders {

// Mesh program: per-vertex position, normal, uv; per-instance model matrix (four columns),
// normal matrix (three columns), colour and transition.
enum MeshAttribute : unsigned {
    Position = 0,
    Normal = 1,
    Uv = 2,
    Model0 = 3,
    Model1 = 4,
    Model2 = 5,
    Model3 = 6,
    Normal0 = 7,
    Normal1 = 8,
    Normal2 = 9,
    InstanceColor = 10,
    Transition = 11,
};

// Sprite program: particles in the world and UI in pixels.
enum SpriteAttribute : unsigned {
    SpritePosition = 0,
    SpriteUv = 1,
    SpriteColor = 2,
    SpriteShape = 3,
    SpriteLocal = 4,
};

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const SpriteVertex;
extern const char* const SpriteFragment;

}  // namespace engine::sdl::shaders
