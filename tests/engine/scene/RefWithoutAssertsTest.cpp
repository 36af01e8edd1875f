// A dead Ref in a build without asserts: this file is compiled with asserts off, so the call
// throws without the handler hearing of it. Only refs to this file's own class are reached
// through here, so no inline code is shared with files compiled with asserts on.
#define HOUSE_ASSERTS_ENABLED 0

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

namespace {

int& AssertCount() {
    static int count = 0;
    return count;
}

void Count(const engine::AssertFailure&) { ++AssertCount(); }

class ReleaseProbe : public engine::Component {
public:
    int value = 3;
};

using RefWithoutAssertsTest = testing_support::WorldTest;

TEST_F(RefWithoutAssertsTest, ADeadRefThrowsAndNothingAsserts) {
    AssertCount() = 0;
    const engine::AssertHandler previous = engine::SetAssertHandler(&Count);
    auto* object = engine::SceneObject::Create("probe");
    engine::Ref<ReleaseProbe> ref(object->AddComponent<ReleaseProbe>());
    EXPECT_EQ(ref->value, 3);
    engine::DestroyImmediate(object);
    EXPECT_THROW((void)ref->value, std::logic_error);
    EXPECT_THROW((void)(*ref).value, std::logic_error);
    int evaluations = 0;
    HOUSE_ASSERT(++evaluations == 0, "not evaluated without asserts");
    EXPECT_EQ(evaluations, 0);
    EXPECT_EQ(AssertCount(), 0);
    engine::SetAssertHandler(previous);
}

}  // namespace
