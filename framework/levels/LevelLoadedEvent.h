// A level is fully loaded: its scene, its content, everything but the fading of the loading window.
#pragma once

#include <any>
#include <memory>
#include <utility>

#include "framework/core/CustomEvent.h"
#include "framework/levels/ILevel.h"

namespace orvo {

class LevelLoadedEvent final : public CustomEvent<LevelLoadedEvent> {
public:
    static LevelLoadedEvent Create(std::shared_ptr<ILevel> levelData, std::any reference = {}) {
        LevelLoadedEvent e;
        e._levelData = std::move(levelData);
        e._reference = std::move(reference);
        return e;
    }
    // The level that was loaded.
    const std::shared_ptr<ILevel>& LevelData() const { return _levelData; }
    // Whatever the loader passed along; empty when nothing.
    const std::any& Reference() const { return _reference; }

private:
    std::shared_ptr<ILevel> _levelData;
    std::any _reference;
};

}  // namespace orvo
