// The desktop review service's dialog: a small card inviting a rating, with "Rate" (opens the
// store's page) and "Not now". It reports the player's choice once; a card taken down otherwise
// counts as "Not now".
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace orvo {

class ReviewCard : public engine::Component {
public:
    static constexpr const char* TITLE = "Enjoying the game?";
    static constexpr const char* INVITATION = "Rate it in the store";

    // Makes the card on its own overlay; onChoice hears true for "Rate", false for "Not now".
    static ReviewCard* Show(std::function<void(bool rate)> onChoice);

    engine::Ref<engine::ui::Button> rateButton;
    engine::Ref<engine::ui::Button> notNowButton;

    void Rate() { Choose(true); }
    void NotNow() { Choose(false); }

    void OnDestroy() override;

private:
    void Choose(bool rate);

    std::function<void(bool)> _onChoice;
    bool _chosen = false;
};

}  // namespace orvo
