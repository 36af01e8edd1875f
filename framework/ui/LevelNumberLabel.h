// A text label showing the level number the player sees (the level system's highest level
// number) through a format with one {0}, e.g. "Level {0}". It writes the text when it is enabled
// (a window's label made or shown after the level loaded still reads right) and at every level
// load. `offset` is added to the number: the won window shows after the level system has counted
// the win, so its "Level {0} complete" label takes offset -1.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace orvo {

class LevelLoadedEvent;

class LevelNumberLabel : public engine::Component {
public:
    std::string format = "Level {0}";
    int offset = 0;
    // The label written; none: the Text on this component's own object.
    engine::Ref<engine::ui::Text> text;

    // Writes the label now. A format that does not take one number is logged once and shown as it
    // stands.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnLevelLoaded(const LevelLoadedEvent& levelLoadedEvent);

private:
    bool _warned = false;
};

}  // namespace orvo
