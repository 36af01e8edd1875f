// The desktop rating card.
#include "framework/publishing/ReviewCard.h"

#include "engine/scene/World.h"
#include "framework/publishing/DesktopCardKit.h"

namespace orvo {
namespace {

// Builds the rating card on an overlay of its own and passes one answer to the callback. Both
// buttons end in Choose, which marks the card as chosen, destroys it and then calls back;
// OnDestroy speaks for a card taken down unanswered and reports false. The _chosen flag, shared by
// both paths, lets only the first of them report.
constexpr engine::Color kBackdrop{0, 0, 0, 0.55f};
constexpr engine::Color kPanel{0.98f, 0.96f, 0.9f, 1};
constexpr engine::Color kText{0.15f, 0.15f, 0.2f, 1};
constexpr engine::Color kRate{0.95f, 0.6f, 0.1f, 1};
constexpr engine::Color kNotNow{0.55f, 0.55f, 0.6f, 1};

}  // namespace

ReviewCard* ReviewCard::Show(std::function<void(bool rate)> onChoice) {
    engine::World::BuildScope build;
    engine::SceneObject* root = desktopcard::Overlay("ReviewCard", kBackdrop);
    engine::SceneObject* panel = desktopcard::Panel(root->transform(), "Panel", {0, 0}, {440, 300}, kPanel);
    desktopcard::Label(panel->transform(), "Title", TITLE, {0, 90}, 34, kText);
    desktopcard::Label(panel->transform(), "Stars", "* * * * *", {0, 35}, 40, kRate);
    desktopcard::Label(panel->transform(), "Invitation", INVITATION, {0, -15}, 24, kText);
    auto* card = root->AddComponent<ReviewCard>();
    card->_onChoice = std::move(onChoice);
    card->rateButton = desktopcard::Button(panel->transform(), "Rate", "Rate", {100, -95}, {170, 64}, kRate);
    card->notNowButton = desktopcard::Button(panel->transform(), "NotNow", "Not now", {-100, -95}, {170, 64}, kNotNow);
    card->rateButton->onClick.AddListener(card, &ReviewCard::Rate);
    card->notNowButton->onClick.AddListener(card, &ReviewCard::NotNow);
    return card;
}

void ReviewCard::OnDestroy() {
    if (_chosen) return;
    _chosen = true;
    if (_onChoice) _onChoice(false);
}

void ReviewCard::Choose(bool rate) {
    if (_chosen) return;
    // Set before Destroy, so that the OnDestroy which follows returns early and does not add a
    // false answer.
    _chosen = true;
    // Moved to a local, so the call below needs nothing from the card once its destruction is
    // under way.
    std::function<void(bool)> onChoice = std::move(_onChoice);
    engine::Destroy(&sceneObject());
    if (onChoice) onChoice(rate);
}

}  // namespace orvo
