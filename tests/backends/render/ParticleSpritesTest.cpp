// Particles from emission settings: how many live at a time, that the same clock gives the same
// picture, the particle limit, and looping effects keeping their older particles.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "backends/render/ParticleSprites.h"

using namespace engine;
using namespace engine::render;

namespace {

std::vector<Particle> At(const ParticleEffectSettings& s, float time, int cycles = 0, uint32_t seed = 1) {
    std::vector<Particle> out;
    SimulateParticles(s, {time, cycles, true}, {0, 0, 0}, seed, out);
    return out;
}

const ParticleEffectSettings kSparks{.duration = 2,
                                     .emission = {.rateOverTime = 10,
                                                  .burstCount = 4,
                                                  .startLifetime = 0.5f,
                                                  .startSpeed = 2,
                                                  .startSize = 0.2f,
                                                  .shapeRadius = 0.5f}};

TEST(ParticleSprites, TheBurstAndTheParticlesOfTheirLifetimeLive) {
    EXPECT_EQ(At(kSparks, 0).size(), 5u);      // the burst and the first of the stream
    EXPECT_EQ(At(kSparks, 0.45f).size(), 9u);  // burst, and 5 emitted at 0, 0.1, ... 0.4
    EXPECT_EQ(At(kSparks, 1.0f).size(), 5u);   // the burst has died; 0.6 to 1.0 live
    std::vector<Particle> none;
    SimulateParticles(kSparks, {1, 0, false}, {0, 0, 0}, 1, none);
    EXPECT_TRUE(none.empty());
}

TEST(ParticleSprites, TheSameClockGivesTheSamePictureAndTheyFlyOutwards) {
    const auto a = At(kSparks, 0.3f), b = At(kSparks, 0.3f), other = At(kSparks, 0.3f, 0, 99);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, other[0].position);
    const auto later = At(kSparks, 0.4f);
    // The burst particle moved 0.2 s × 2 units a second outwards, and faded.
    EXPECT_NEAR(glm::length(later[0].position) - glm::length(a[0].position), 0.2f, 1e-3f);
    EXPECT_LT(later[0].color.a, a[0].color.a);
    EXPECT_LT(later[0].size, a[0].size);
}

TEST(ParticleSprites, NeverMoreThanTheLimit) {
    ParticleEffectSettings s = kSparks;
    s.emission.maxParticles = 3;
    EXPECT_EQ(At(s, 0.45f).size(), 3u);
}

TEST(ParticleSprites, ALoopingEffectKeepsThePreviousCyclesLiveParticles) {
    ParticleEffectSettings s = kSparks;
    s.duration = 0.3f;
    s.loop = true;
    s.emission.burstCount = 0;
    // 0.05 s into the second cycle: 0.2 and 0.1 of the first (ages 0.15, 0.25) plus 0 of this one;
    // 0.0 of the first is 0.35 old and lives too.
    EXPECT_EQ(At(s, 0.05f, 1).size(), 4u);
    EXPECT_EQ(At(s, 0.05f, 0).size(), 1u);  // no earlier cycle yet
}

}  // namespace

namespace {

TEST(ParticleSprites, GravityPullsAndEachParticleTakesAColourOfThePalette) {
    ParticleEffectSettings s = kSparks;
    s.emission.startSpeed = 0;
    s.emission.gravity = {0, -10, 0};
    s.emission.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    const auto start = At(s, 0), later = At(s, 0.4f);
    ASSERT_FALSE(later.empty());
    // The burst particle fell 0.5 × 10 × 0.4² from where it started.
    EXPECT_NEAR(start[0].position.y - later[0].position.y, 0.8f, 1e-4f);
    bool red = false, blue = false;
    for (const Particle& p : later) {
        EXPECT_TRUE(glm::vec3(p.color) == glm::vec3(1, 0, 0) || glm::vec3(p.color) == glm::vec3(0, 0, 1));
        red |= p.color.r == 1;
        blue |= p.color.b == 1;
    }
    EXPECT_TRUE(red && blue);
}

}  // namespace
