// Fits the level scene to the screen it is shown on, and again whenever the screen changes size,
// turns or changes its safe area: the main camera frames the board inside the area the interface
// leaves free (below the top cards, above the tray, inside the safe area), the tray's line runs
// along the bottom of the safe area with its home and scroll limit set by the width it shows, and
// the darker band under it spans the screen. Landscape screens widen: the board takes the free
// height and the tray the whole width, so more of the tray's rooms are in view at once.
//
// Once the end sequence has begun, the camera swings from the board's view to the finished house's
// view as both are fitted to the screen (ScreenFit.h), eased as the sequence eases its own swing
// and over the same time; the sequence's tweens still time the roof and the win. A change of
// screen during the swing fits both views again, so the swing ends where it would have ended on
// that screen.
#pragma once

#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/assembly/ScreenFit.h"
#include "game/house/Main.h"
#include "game/house/RoomSlider.h"

namespace house {

class ScreenFrame : public engine::Component {
public:
    struct Settings {
        ScreenFit fit;
        float slotSpacing = 2;  // between tray slots
        int trayRooms = 0;
        engine::Ref<engine::Transform> trayAnchor;
        engine::Ref<RoomSlider> tray;
        engine::Ref<engine::Transform> band;
        engine::Ref<engine::Transform> bandEdge;
        engine::Ref<house::Main> main;
    };

    explicit ScreenFrame(Settings settings) : _settings(std::move(settings)) {}

    const ScreenFit& Fit() const { return _settings.fit; }

    // Fits everything to the screen as it is now.
    void Apply();

    void OnCreate() override { Apply(); }
    void OnLateUpdate() override;

private:
    bool SequenceBegun() const;
    void BeginSwing();
    void PlaceCamera(glm::vec2 screen, engine::Rect safeArea);
    void PlaceTray(glm::vec2 screen, engine::Rect safeArea);

    Settings _settings;
    glm::vec2 _appliedScreen{0};
    engine::Rect _appliedSafeArea;
    bool _swinging = false;
    float _swing = 0;  // 0 at the board's view, 1 at the finished house's
};

}  // namespace house
