// The first system up: applies the application settings (frame rate, quality, log filter, screen
// sleep, touch-to-mouse mapping), owns the save-file encoding the save store reads, and cleans
// memory between levels.
#pragma once

#include <optional>

#include "engine/routine/Routine.h"
#include "framework/core/AppSettings.h"
#include "framework/core/BaseSystem.h"

namespace orvo {

class AppSystem : public BaseSystem<AppSystem> {
public:
    static constexpr int ExecutionOrder = -999;

    AppSettings appSettings;

    AppQuality QualityLevel() const { return appSettings.qualityLevel; }
    SaveFormat SaveDataFormat() const { return appSettings.saveFormat; }

    void Initialize() override;

    // With a value the engine's target frame rate becomes it; without, 60 on a device with more
    // than one processor or a screen wider than 600 pixels, 30 on the others.
    void SetFrameRate(std::optional<int> targetRate = std::nullopt);
    // Makes the engine's quality level the one named like the settings' level.
    void SetQuality();
    // Applies the settings' log filter to the engine's logger.
    void SetLogType();

    // Lets the objects destroyed in this frame go (destruction is deferred to the frame's end),
    // then releases every loaded asset nothing refers to, and ends when that is done. Memory is
    // freed as owners let go, so no collection is needed around it. Await it or start it.
    static engine::Routine CleanMemory();
    // Releases the assets nothing refers to, without waiting.
    static void UnloadUnusedAssets();
};

}  // namespace orvo
