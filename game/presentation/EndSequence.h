// The finished house: when EndSequenceEvent comes, every wall rises (the house's own rooms and
// the rooms the level made), the trees grow out of the ground, the camera swings to its closing
// view, then the roof drops onto the house with a bounce, and only then is the level won
// (GameStateSystem::WinGame) — cameraDuration + 0.75 s after the event.
//
// What a scene provides: this component on the house object, beside its RoomInitializer; the
// roof's transform in `roof` (it is hidden from creation until the camera arrives); trees in
// `treeList`, placed below the ground; the closing view in cameraDuration, cameraPosition (only y
// and z are used) and cameraRotation; a camera tagged "MAINCamera"; the level's Main, whose room
// manager raises the walls of the rooms it made.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/house/EndSequenceEvent.h"
#include "game/house/RoomInitializer.h"

namespace house {

class EndSequence : public engine::Component {
public:
    static constexpr float RoofDropDuration = 0.75f;
    static constexpr float TreeMinDuration = 0.5f;
    static constexpr float TreeMaxDuration = 1.0f;
    static constexpr float TreeMinDelay = 0.2f;
    static constexpr float TreeMaxDelay = 0.5f;

    float cameraDuration = 1;                              // seconds of the camera move
    glm::vec3 cameraPosition{0};                           // the closing camera position; only y and z are used
    glm::vec3 cameraRotation{0};                           // the closing camera rotation, Euler degrees
    engine::Ref<RoomInitializer> roomInitializer;          // found on creation
    engine::Ref<engine::Transform> roof;                   // hidden until the end
    float roofHeight = 5;                                  // how far above its place the roof shows up
    float targetHeight = 2;                                // the world height the roof comes to rest at
    std::vector<engine::Ref<engine::Transform>> treeList;  // rise to world y 0 at the end

    void OnCreate() override;
    void OnDestroy() override;

    void OnEndSequenceEventFired(const EndSequenceEvent& endSequenceEvent);
    void PlayEndSequence();
    // Every tree of treeList to world y 0 over 0.5–1 s after 0.2–0.5 s (drawn in that order).
    void RiseTrees();

private:
    void DropRoof(glm::vec3 dropInPosition);
    static void Win();
};

}  // namespace house
