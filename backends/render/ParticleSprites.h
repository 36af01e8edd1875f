// Where an effect's particles are at its current time: a deterministic function of its settings,
// its clock and a seed, so the same effect at the same time always shows the same picture (in
// tests, screenshots and replays alike). Particles start at random points of the emission sphere,
// fly outwards at startSpeed, fall with gravity, spin, shrink a little and fade out over their
// lifetime.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ParticleEffect.h"

namespace engine::render {

struct Particle {
    glm::vec3 position{0};  // world
    float size = 0;         // world units across (its height, when it is wider than tall)
    glm::vec4 color{1};
    float rotation = 0;  // radians about the facing axis
    float aspect = 1;    // width over height
};

struct ParticleClock {
    float time = 0;  // seconds into the current cycle
    int completedCycles = 0;
    bool playing = false;
};

// Appends the live particles of an effect whose emitter stands at origin. A non-looping effect
// shows only its current cycle; a looping one also the particles of earlier cycles still alive.
// At most maxParticles are appended, the oldest first.
void SimulateParticles(const ParticleEffectSettings& settings, ParticleClock clock, glm::vec3 origin, uint32_t seed,
                       std::vector<Particle>& out);

}  // namespace engine::render
