// Tells the player, in a toast, that the house is complete: every room is in place, and the walls
// rise while the end sequence plays. Lives in the start-up scene, for every level.
#pragma once

#include "engine/scene/Component.h"

namespace house {

class EndSequenceEvent;

class CompletionToast : public engine::Component {
public:
    static constexpr const char* MESSAGE = "Every room is in place!";

    void OnEnable() override;
    void OnDisable() override;
    void OnEndSequence(const EndSequenceEvent& endSequenceEvent);
};

}  // namespace house
