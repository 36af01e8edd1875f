// The template platform keeps to the contract: it runs frames in a context of its own and reports
// its stubbed device into Application.
#include <gtest/gtest.h>

#include "backends/template/TemplatePlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace {

TEST(TemplatePlatform, StepsFramesInItsOwnContextAndReportsItsDevice) {
    engine::Context& outer = engine::Context::Current();
    {
        engine::TemplatePlatform platform;
        EXPECT_NE(&engine::Context::Current(), &outer);
        EXPECT_EQ(engine::Application::persistentDataPath(), ".");
        EXPECT_EQ(engine::Application::processorCount(), 1);
        platform.Frame();
        platform.Frame();
        EXPECT_EQ(engine::Time::frameCount(), 2);
        EXPECT_FALSE(engine::Application::OpenURL("https://example.org"));
    }
    EXPECT_EQ(&engine::Context::Current(), &outer);
    EXPECT_EQ(engine::Time::frameCount(), 0);
}

}  // namespace
