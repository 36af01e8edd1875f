// Keeps a rectangle on the device's safe area (the part of the screen no notch or rounded corner
// covers): its anchors become the safe area as fractions of the screen, applied when created and
// again on any frame the safe area or the screen size (and so the orientation) has changed. It
// expects to sit in a full-screen parent with zero offsets; only the anchors are set.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Application.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

class SafeAreaFitter : public engine::Component {
public:
    // Off: that axis spans the whole screen, ignoring the insets.
    bool conformX() const { return _conformX; }
    void SetConformX(bool value);
    bool conformY() const { return _conformY; }
    void SetConformY(bool value);

    // Sets the anchors of rect to safeArea within a screen of the given size. Does nothing (false)
    // when the screen is smaller than 1 by 1 pixel or an anchor would be negative.
    static bool Fit(RectTransform& rect, engine::Rect safeArea, glm::vec2 screenSize, bool conformX = true,
                    bool conformY = true);

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Apply();

    bool _conformX = true;
    bool _conformY = true;
    engine::Rect _lastSafeArea{-1, -1, -1, -1};
    glm::vec2 _lastScreen{-1};
};

}  // namespace engine::ui
