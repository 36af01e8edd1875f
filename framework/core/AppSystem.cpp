// Application settings applied at start-up.
#include "framework/core/AppSystem.h"

#include <memory>
#include <string>

#include "engine/addressables/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/tween/Tweens.h"

namespace orvo {

// Brings the engine in line with appSettings once at start-up, then prepares the tween library and
// the device behaviour. The setters read appSettings at the moment of the call, so a later change
// to the record needs the matching setter called again.
void AppSystem::Initialize() {
    BaseSystem::Initialize();
    SetFrameRate();
    SetQuality();
    SetLogType();
    engine::tween::Init();
    engine::tween::SetCapacity(250, 100);
    engine::Application::Facts().neverSleep = true;
    engine::Application::Facts().simulateMouseWithTouches = false;
}

void AppSystem::SetFrameRate(std::optional<int> targetRate) {
    // Tests whether a rate was given, not its value, so an explicit 0 is passed on too.
    if (targetRate) {
        engine::Application::Facts().targetFrameRate = *targetRate;
        return;
    }
    // Either condition is enough: one processor with a 720-pixel-wide screen gets 60, one
    // processor with exactly 600 gets 30.
    bool capable = engine::Application::processorCount() > 1 || engine::Application::screenWidth() > 600;
    engine::Application::Facts().targetFrameRate = capable ? 60 : 30;
}

void AppSystem::SetQuality() {
    std::string_view name = ToString(appSettings.qualityLevel);
    const auto& names = engine::Application::qualityNames();
    // Matched by name because the engine wants an index into its own list, whose order need not
    // follow AppQuality.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            engine::Application::SetQualityLevel(static_cast<int>(i));
            return;
        }
    }
    engine::Log::Warning("Quality level '{}' is not among the engine's quality levels; the level stays {}.", name,
                         engine::Application::QualityLevel());
}

void AppSystem::SetLogType() { engine::Log::SetFilter(appSettings.logFilter); }

engine::Routine AppSystem::CleanMemory() {
    co_await engine::NextFrame{};
    std::shared_ptr<engine::AsyncOperation> unloading = engine::Resources::UnloadUnusedAssets();
    co_await *unloading;
}

void AppSystem::UnloadUnusedAssets() { engine::Resources::UnloadUnusedAssets(); }

}  // namespace orvo
