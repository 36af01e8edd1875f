// The game's program. Until the game's scenes exist it boots the headless runtime, runs a few
// seconds of frames and says how it went.
#include <cstdio>
#include <cstring>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    if (!headless) engine::Log::Warning("No window backend is built yet; running headless.");

    engine::HeadlessRuntime runtime;
    engine::SceneObject::Create("Boot");
    runtime.RunFor(3.0);
    engine::World::Get().SendApplicationPause(true);
    engine::World::Get().SendApplicationQuit();
    std::printf("house: headless runtime ran %lld frames (%.2f s) and stopped cleanly\n",
                static_cast<long long>(engine::Time::frameCount), engine::Time::time);
    return 0;
}
