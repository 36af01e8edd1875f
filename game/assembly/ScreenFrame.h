// Fits the level scene to the screen it is shown on, and again whenever the screen changes size,
// turns or changes its safe area: the main camera frames the board inside the area the interface
// leaves free (below the top cards, above the tray, inside the safe area), the tray's line runs
// along the bottom of the safe area with its home and scroll limit set by the width it shows, and
// the darker band under it spans the screen. Landscape screens widen: the board takes the free
// height and the tray the whole width, so more of the tray's rooms are in view at once.
//
// The level's camera data is the placement for the 540 × 960 portrait reference; on that screen
// the camera stays exactly as the data puts it. Once the end sequence has begun its swing owns the
// camera's height, depth and rotation; a change of screen then sets only the scale and the
// position across, as the board's fit on the new screen has them, so the swing ends where it
// would have ended on that screen.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/house/Main.h"
#include "game/house/RoomSlider.h"
#include "game/house/ViewFit.h"

namespace house {

class ScreenFrame : public engine::Component {
public:
    struct Settings {
        ViewPlacement reference;  // the level's camera data
        ViewFit board;            // the board's box
        // Reference pixels the interface keeps at the top of the safe area while the level plays.
        float topReserve = 0;
        float trayReach = 1;    // how far a tray room reaches from its slot, turned any way
        float slotSpacing = 2;  // between tray slots
        int trayRooms = 0;
        engine::Ref<engine::Transform> trayAnchor;
        engine::Ref<RoomSlider> tray;
        engine::Ref<engine::Transform> band;
        engine::Ref<engine::Transform> bandEdge;
        engine::Ref<house::Main> main;
    };

    explicit ScreenFrame(Settings settings) : _settings(settings) {}

    // The free area the board is fitted into on a screen, for a camera of this scale.
    engine::Rect FreeArea(glm::vec2 screen, engine::Rect safeArea, float pixelsPerUnit) const;
    // The tray band's height in pixels on a screen, for a camera of this scale.
    float TrayPixels(glm::vec2 screen, float pixelsPerUnit) const;

    // Fits everything to the screen as it is now.
    void Apply();

    void OnCreate() override { Apply(); }
    void OnLateUpdate() override;

private:
    void PlaceCamera(glm::vec2 screen, engine::Rect safeArea, bool sequenceBegun);
    void PlaceTray(glm::vec2 screen, engine::Rect safeArea);

    Settings _settings;
    glm::vec2 _appliedScreen{0};
    engine::Rect _appliedSafeArea;
};

}  // namespace house
