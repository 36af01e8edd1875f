// The layouts of the hand tutorials the first levels show: a hand whose fingertip is its pivot
// over a tap ring, on a panel the animation moves. The tap hand aims at the level's first room;
// the slide hand drags from that room in the tray to the middle of the board.
#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/tutorial/SlideHandTutorial.h"
#include "framework/tutorial/TapHandTutorial.h"
#include "game/house/GridHandler.h"
#include "game/house/GridManager.h"
#include "game/house/Main.h"
#include "game/house/Room.h"
#include "game/house/RoomManager.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTemplates.h"

namespace house {
namespace {

using namespace screens;
using L = ScreenLayout;

// The first room made for the level, wherever it stands now (in the tray or already placed).
std::optional<glm::vec3> FirstRoomPoint() {
    const Main* main = engine::FindObjectOfType<Main>();
    const RoomManager* rooms = main ? main->RoomManager() : nullptr;
    const Room* room = rooms ? rooms->GetFirstRoom() : nullptr;
    if (!room) return std::nullopt;
    return room->transform().position();
}

// The middle of the board's cells.
std::optional<glm::vec3> BoardMiddle() {
    const GridManager* grid = engine::FindObjectOfType<GridManager>();
    if (!grid) return std::nullopt;
    glm::vec3 sum{0};
    int count = 0;
    for (const auto& cell : grid->GridList())
        if (const GridHandler* handler = cell.Get()) {
            sum += handler->transform().position();
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

struct HandParts {
    engine::ui::RectTransform* panel;
    engine::ui::RectTransform* hand;
    engine::ui::Image* handImage;
    engine::ui::RectTransform* ring;
    engine::ui::Image* ringImage;
};

// The tutorial's root over the whole safe area (it takes no touches) and the hand on its panel.
HandParts HandOnPanel(engine::SceneObject& root) {
    FillParent(root);
    auto* group = root.AddComponent<engine::ui::CanvasGroup>();
    group->SetInteractable(false);
    engine::SceneObject* panel = Place(root.transform(), "HandPanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::ui::Image* ring =
        Picture(panel->transform(), "TapRing", {0.5f, 0.5f}, {0, 0}, L::TutorialRingSize, "ring", L::TutorialRing);
    engine::ui::Image* hand =
        Picture(panel->transform(), "Hand", {0.5f, 0.5f}, {0, 0}, L::TutorialHandSize, "hand", engine::colors::White);
    // The fingertip of the picture: the hand presses and scales about it.
    RectOf(hand->sceneObject()).SetPivot(L::TutorialHandTip);
    return {&RectOf(*panel), &RectOf(hand->sceneObject()), hand, &RectOf(ring->sceneObject()), ring};
}

template <class T>
void Wire(T& tutorial, const HandParts& parts) {
    tutorial.handImage = parts.handImage;
    tutorial.handRectTransform = parts.hand;
    tutorial.handPanel = parts.panel;
    tutorial.tapRectTransform = parts.ring;
    tutorial.tapImage = parts.ringImage;
}

}  // namespace

std::vector<engine::Template> ScreenTemplates::HandTutorials() {
    return {
        engine::Template::Make<orvo::SlideHandTutorial, engine::ui::RectTransform>(
            "SlideHandTutorial",
            [](engine::SceneObject& root) {
                const HandParts parts = HandOnPanel(root);
                auto* slide = root.AddComponent<orvo::SlideHandTutorial>();
                Wire(*slide, parts);
                slide->startWorldPoint = [] {
                    return FirstRoomPoint().value_or(orvo::SlideHandTutorial::START_WORLD_POINT);
                };
                slide->endWorldPoint = [] { return BoardMiddle().value_or(orvo::SlideHandTutorial::END_WORLD_POINT); };
            }),
        engine::Template::Make<orvo::TapHandTutorial, engine::ui::RectTransform>(
            "TapHandTutorial",
            [](engine::SceneObject& root) {
                const HandParts parts = HandOnPanel(root);
                auto* tap = root.AddComponent<orvo::TapHandTutorial>();
                Wire(*tap, parts);
                tap->targetWorldPoint = FirstRoomPoint;
            }),
    };
}

}  // namespace house
