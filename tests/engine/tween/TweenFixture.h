// Shared set-up of the tween tests: quarter-second frames, so every time boundary is exact, and a
// component holding one animated number.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "support/WorldTest.h"

namespace tween_tests {

class Dial : public engine::Component {
public:
    float value = 0;
    int writes = 0;
};

// A Dial tween; the dial is its target.
inline engine::tween::Tween DialTo(Dial& dial, float end, float duration) {
    return engine::tween::ToTarget(
        dial, end, duration, [](const Dial& d) { return d.value; },
        [](Dial& d, float v) {
            d.value = v;
            ++d.writes;
        });
}

class TweenTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        runtime().SetFixedDelta(0.25f);
    }
    Dial& MakeDial(const std::string& name = "dial") {
        return *engine::SceneObject::Create(name)->AddComponent<Dial>();
    }
    // Steps one frame at a time, recording the value after each.
    std::vector<float> Record(const float& value, int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            runtime().Step();
            out.push_back(value);
        }
        return out;
    }
};

}  // namespace tween_tests
