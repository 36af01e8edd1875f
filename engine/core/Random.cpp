// The generator behind Random, reset to its default seed with the rest of the process state.
#include "engine/core/Random.h"

#include <cmath>
#include <random>

#include "engine/core/Context.h"

namespace engine {
namespace {

struct Source {
    uint32_t seed = Random::DefaultSeed;
    std::mt19937 generator{Random::DefaultSeed};
};

Source& S() { return ContextState<Source>(); }

}  // namespace

void Random::SetSeed(uint32_t seed) {
    Source& s = S();
    s.seed = seed;
    s.generator.seed(seed);
}

uint32_t Random::Seed() { return S().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(S().generator);
}

float Random::Range(float minInclusive, float maxExclusive) {
    if (!(maxExclusive > minInclusive)) return minInclusive;
    const float value = std::uniform_real_distribution<float>(minInclusive, maxExclusive)(S().generator);
    // Float rounding can land on the upper bound itself; keep the promise of an open end.
    return value < maxExclusive ? value : std::nextafter(maxExclusive, minInclusive);
}

}  // namespace engine
