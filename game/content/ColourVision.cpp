// Colour-vision simulation and the Oklab distance.
#include "game/content/ColourVision.h"

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace house {

namespace {

// Rows as published; glm is column-major, so each matrix is built transposed and applied as m * v.
glm::mat3 Rows(glm::vec3 a, glm::vec3 b, glm::vec3 c) { return glm::transpose(glm::mat3(a, b, c)); }

// Each row gives one output channel as a mix of the linear red, green and blue inputs. Normal
// leaves the switch and gets the identity, so the other functions need no special case for it.
glm::mat3 Deficiency(Vision vision) {
    switch (vision) {
        case Vision::Protanopia:
            return Rows({0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                        {-0.003882f, -0.048116f, 1.051998f});
        case Vision::Deuteranopia:
            return Rows({0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                        {-0.011820f, 0.042940f, 0.968881f});
        case Vision::Tritanopia:
            return Rows({1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                        {0.004733f, 0.691367f, 0.303900f});
        case Vision::Normal:
            break;
    }
    return glm::mat3(1.0f);
}

// These two undo each other, each with a straight piece near black and a power curve above;
// 0.04045 / 12.92 is about 0.0031308, so the thresholds agree. For example 0.5 becomes about
// 0.214.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; }

// Mixing can leave the displayable range: pure red under protanopia gives about (0.152, 0.115,
// -0.004), and the clamp lifts the last channel to 0.
glm::vec3 SimulatedLinear(engine::Color colour, Vision vision) {
    glm::vec3 linear(ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b));
    return glm::clamp(Deficiency(vision) * linear, 0.0f, 1.0f);
}

// Takes linear RGB, not sRGB. White reaches the cube roots as about (1, 1, 1) and comes out near
// (1, 0, 0); black gives zeros.
glm::vec3 Oklab(glm::vec3 linear) {
    glm::vec3 lms = Rows({0.4122214708f, 0.5363325363f, 0.0514459929f}, {0.2119034982f, 0.6806995451f, 0.1073969566f},
                         {0.0883024619f, 0.2817188376f, 0.6299787005f}) *
                    linear;
    lms = {std::cbrt(lms.x), std::cbrt(lms.y), std::cbrt(lms.z)};
    return Rows({0.2104542553f, 0.7936177850f, -0.0040720468f}, {1.9779984951f, -2.4285922050f, 0.4505937099f},
                {0.0259040371f, 0.7827717662f, -0.8086757660f}) *
           lms;
}

}  // namespace

engine::Color ColourVision::Simulate(engine::Color colour, Vision vision) {
    glm::vec3 linear = SimulatedLinear(colour, vision);
    return {ToSrgb(linear.r), ToSrgb(linear.g), ToSrgb(linear.b), colour.a};
}

// Both colours pass through the same simulation first, so two that collapse together score near 0.
// Black against white scores about 100.
float ColourVision::Distance(engine::Color a, engine::Color b, Vision vision) {
    return 100 * glm::distance(Oklab(SimulatedLinear(a, vision)), Oklab(SimulatedLinear(b, vision)));
}

// Starting from Normal gives the minimum a real value to shrink from; meeting Normal again in the
// loop changes nothing.
float ColourVision::LeastDistance(engine::Color a, engine::Color b) {
    float least = Distance(a, b, Vision::Normal);
    for (Vision vision : ALL_VISIONS) least = std::min(least, Distance(a, b, vision));
    return least;
}

}  // namespace house
