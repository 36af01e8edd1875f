// Deterministic particles from emission settings.
#include "backends/render/ParticleSprites.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::render {
namespace {

// A small integer hash (from the "lowbias32" family): good enough spread for sprite placement.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Advances the state and returns a number from 0 up to but not including 1; the top 24 bits fit a
// float exactly. The constant is added first because Hash maps 0 to 0.
float Unit(uint32_t& state) {
    state = Hash(state + 0x9e3779b9U);
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// A direction and a distance within the unit sphere (uniform in volume).
glm::vec3 InSphere(uint32_t& state) {
    const float z = Unit(state) * 2 - 1;
    const float angle = Unit(state) * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const glm::vec3 direction{r * std::cos(angle), z, r * std::sin(angle)};
    // Half the radius encloses an eighth of the volume, so the cube root spreads points evenly: a
    // draw of 0.125 gives distance 0.5.
    return direction * std::cbrt(Unit(state));
}

}  // namespace

// Keeps no particles between frames: each call works them out again from the clock and the seed,
// and appends to out without clearing it.
void SimulateParticles(const ParticleEffectSettings& settings, ParticleClock clock, glm::vec3 origin, uint32_t seed,
                       std::vector<Particle>& out) {
    const ParticleEmission& e = settings.emission;
    if (!clock.playing || e.maxParticles <= 0 || e.startLifetime <= 0) return;
    const float duration = settings.duration;
    const int perCycleRate = static_cast<int>(std::ceil(e.rateOverTime * duration));
    // Earlier cycles matter only while their particles can still live.
    int earlier = 0;
    // A lifetime of 2.5 s with a duration of 1 s makes three earlier cycles matter, or fewer if
    // fewer have completed.
    if (settings.loop)
        earlier = std::min({clock.completedCycles, static_cast<int>(std::ceil(e.startLifetime / duration)), 8});
    int emitted = 0;
    for (int back = earlier; back >= 0; --back) {
        const int cycle = clock.completedCycles - back;
        const float cycleTime = clock.time + static_cast<float>(back) * duration;  // seconds since that cycle began
        const int count = e.burstCount + perCycleRate;
        for (int k = 0; k < count && emitted < e.maxParticles; ++k) {
            const bool burst = k < e.burstCount;
            // With a burst of 10 and a rate of 5, k = 12 is born at 2 / 5 = 0.4 s.
            const float emitTime = burst ? 0 : static_cast<float>(k - e.burstCount) / e.rateOverTime;
            if (!burst && emitTime >= duration) break;
            const float age = cycleTime - emitTime;
            if (age < 0) break;  // later ones are not born yet
            if (age >= e.startLifetime) continue;
            // The cycle and k identify a particle, so it draws the same numbers in every frame of
            // its life; an extra draw below would change the ones after it.
            uint32_t state = Hash(seed ^ Hash(static_cast<uint32_t>(cycle) * 7919u + static_cast<uint32_t>(k)));
            const glm::vec3 start = InSphere(state);
            // Normalising a zero vector gives NaN, so a start at the centre flies straight up.
            glm::vec3 direction = glm::length(start) > 1e-4f ? glm::normalize(start) : glm::vec3(0, 1, 0);
            const float life = age / e.startLifetime;
            Particle p;
            p.position =
                origin + start * e.shapeRadius + direction * (e.startSpeed * age) + 0.5f * e.gravity * age * age;
            p.size = e.startSize * (1 - 0.5f * life);
            p.color = e.colors.empty()
                          ? e.startColor
                          : e.colors[std::min(e.colors.size() - 1,
                                              static_cast<size_t>(Unit(state) * static_cast<float>(e.colors.size())))];
            p.rotation = (Unit(state) * 2 - 1) * e.spinSpeed * age * 0.017453292f + Unit(state) * 6.2831853f;
            p.aspect = e.aspect;
            // Fades slowly at first: three quarters of the alpha is left at half life, none at the
            // end.
            p.color.a *= 1 - life * life;
            out.push_back(p);
            ++emitted;
        }
    }
}

}  // namespace engine::render
