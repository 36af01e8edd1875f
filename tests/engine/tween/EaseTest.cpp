// Every easing curve at its two ends and its middle, and the names content files use.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::tween::Ease;
using engine::tween::EaseParams;
using engine::tween::Evaluate;

namespace {

struct Case {
    Ease ease;
    float atHalf;
};

// Middle values worked out by hand from each curve's definition (default shape parameters:
// overshoot 1.70158, elastic amplitude 1 and period 0.3, three flash strokes).
const Case kCases[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 1 - std::sqrt(0.5f)},
    {Ease::OutSine, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 1 - std::sqrt(0.75f)},
    {Ease::OutCirc, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.5f},
    // 0.125 × 2.70158 − 0.25 × 1.70158
    {Ease::InBack, -0.0876975f},
    {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},
    // −2^−5 × sin(−0.575 × 2π / 0.3) = −2^−5 × sin(π/6)
    {Ease::InElastic, -0.015625f},
    {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
    // out-bounce at 0.5 lies on its second arc: 7.5625 × (0.5 − 1.5/2.75)² + 0.75
    {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
    // Half-way through the falling stroke from peak (1/3 s) to trough (2/3 s).
    {Ease::Flash, 0.5f},
    {Ease::InFlash, 1.0f / 6},
    {Ease::OutFlash, 5.0f / 6},
    {Ease::InOutFlash, 0.5f},
};

TEST(Ease, TableOfEveryCurveAtStartMiddleAndEnd) {
    ASSERT_EQ(std::size(kCases), static_cast<size_t>(engine::tween::kEaseCount)) << "a curve is missing";
    for (const Case& c : kCases) {
        SCOPED_TRACE(engine::tween::ToString(c.ease));
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
}

TEST(Ease, TimeOutsideZeroToOneIsClamped) {
    EXPECT_EQ(Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::InElastic, 2.0f), 1.0f);
    EXPECT_EQ(Evaluate(Ease::Linear, std::nanf("")), 0.0f);
}

TEST(Ease, OvershootingCurvesLeaveTheRange) {
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    // More overshoot goes further.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f, EaseParams{.overshoot = 3}), Evaluate(Ease::OutBack, 0.6f));
}

TEST(Ease, FlashSwingsBackToTheStartBetweenStrokes) {
    // Three strokes: up to the target at 1/3, down to the start at 2/3, up again.
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 3), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3), 0.0f, 1e-5f);
    // An even count is made odd so the tween still ends on its target.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.2f, EaseParams{.flashes = 4}), 1.0f, 1e-5f);
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, EaseParams{.flashes = 4}), 1.0f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < engine::tween::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::tween::ParseEase(engine::tween::ToString(ease)), ease);
    }
    EXPECT_EQ(engine::tween::ParseEase("OutQuad"), Ease::OutQuad);
    EXPECT_FALSE(engine::tween::ParseEase("outquad").has_value());
    EXPECT_FALSE(engine::tween::ParseEase("").has_value());
}

}  // namespace
