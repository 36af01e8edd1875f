/*
 * Checks which UI element a point on the screen hits and who is told about a press there. A
 * pointer event is first resolved to the top-most raycast target, by canvas order, sibling order
 * and depth in the tree; the receiver is then sought on that object or its parents. The press is
 * remembered under its pointer id until the matching up, which is where a click is decided. The
 * tests send downs and ups without running frames and compare counters, a journal of notifications
 * or the result of a raycast.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "support/WorldTest.h"

using namespace engine::ui;
using ui_test::MakeButton;
using ui_test::MakeCanvas;
using ui_test::MakeImage;
using ui_test::MakeRect;

namespace {

using EventSystemTest = testing_support::WorldTest;

// The canvas's centre is the screen's centre.
constexpr glm::vec2 kCentre{540, 960};

// Down and up at the same point, so it counts as a click on whatever receives the press there.
void Click(glm::vec2 at, int pointer = 0) {
    EventSystem::PointerDown(pointer, at);
    EventSystem::PointerUp(pointer, at);
}

// Writes every notification it receives into a shared journal.
class Recorder : public engine::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Keeps a raw pointer to the test's own journal, so no pointer event may be delivered to the
    // recorder once that vector has gone out of scope.
    explicit Recorder(std::vector<std::string>* journal) : _journal(journal) {}
    void OnPointerDown(const PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Write("click", e); }
    PointerEventData last;

private:
    // Entries read like "A down 3": object name, kind of event, pointer id. `last` is overwritten
    // each time, so after a click it holds the click's data.
    void Write(const char* kind, const PointerEventData& e) {
        last = e;
        _journal->push_back(sceneObject().name() + " " + kind + " " + std::to_string(e.pointerId));
    }
    std::vector<std::string>* _journal;
};

// Horizontally, Below spans -100 to 100 and Above -50 to 150 from the centre. At 0 both are hit
// and Above alone is told; at -80 there is just Below.
TEST_F(EventSystemTest, ClickReachesOnlyTheTopMostInteractableButton) {
    Canvas* canvas = MakeCanvas("Canvas");
    int below = 0, above = 0, aside = 0;
    MakeButton("Below", canvas->transform(), {0, 0}, {200, 200}, &below);
    MakeButton("Above", canvas->transform(), {50, 0}, {200, 200}, &above);  // later sibling: on top
    MakeButton("Aside", canvas->transform(), {0, 400}, {100, 100}, &aside);

    Click(kCentre + glm::vec2(0, 0));    // both cover it
    Click(kCentre + glm::vec2(-80, 0));  // only the lower one
    Click(kCentre + glm::vec2(0, 400));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(aside, 1);
}

TEST_F(EventSystemTest, ChildrenDrawAboveParentsAndHigherSortOrderAboveLower) {
    Canvas* back = MakeCanvas("Back", 5);
    Canvas* front = MakeCanvas("Front", 10);
    int parentClicks = 0, childClicks = 0, frontClicks = 0;
    // The front canvas is made first but sorts later.
    MakeButton("Front", front->transform(), {300, 0}, {100, 100}, &frontClicks);
    engine::ui::Button* parent = MakeButton("Parent", back->transform(), {0, 0}, {400, 400}, &parentClicks);
    // The child is placed under another button's transform. At the centre the child wins over its
    // parent; at 150 the point is past the child's edge at 50 but still within the parent's 200.
    MakeButton("Child", parent->transform(), {0, 0}, {100, 100}, &childClicks);
    MakeButton("UnderFront", back->transform(), {300, 0}, {100, 100}, nullptr);

    Click(kCentre);
    EXPECT_EQ(childClicks, 1);
    EXPECT_EQ(parentClicks, 0);
    Click(kCentre + glm::vec2(150, 0));
    EXPECT_EQ(parentClicks, 1);
    Click(kCentre + glm::vec2(300, 0));
    EXPECT_EQ(frontClicks, 1);

    // Sibling order among equal canvases: the later root draws on top.
    front->SetSortingOrder(5);
    // With both orders at 5 the root objects' sibling order decides. Back becomes last and covers
    // Front, so the front counter stays at 1 and the hit belongs to the back canvas.
    back->transform().SetAsLastSibling();
    Click(kCentre + glm::vec2(300, 0));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(EventSystem::Raycast(kCentre + glm::vec2(300, 0)).canvas, back);
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    Canvas* canvas = MakeCanvas("Canvas");
    int below = 0, above = 0;
    MakeButton("Below", canvas->transform(), {0, 0}, {200, 200}, &below);
    engine::SceneObject* overlay = MakeRect("Overlay", canvas->transform(), {0, 0}, {1000, 1000});
    MakeButton("Above", overlay->transform(), {0, 0}, {200, 200}, &above);
    auto* group = overlay->AddComponent<CanvasGroup>();

    // The group sits on the overlay, an ancestor of the upper button, and makes the whole subtree
    // transparent to the pointer, so the click falls through to the button below.
    group->SetBlocksRaycasts(false);
    Click(kCentre);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    group->SetBlocksRaycasts(true);
    Click(kCentre);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

// A non-interactable group still catches the pointer: the button in it ignores the click, and the
// button beneath it does not get it either. The point still counts as over the UI.
TEST_F(EventSystemTest, NonInteractableGroupCatchesThePointerButIgnoresTheClick) {
    Canvas* canvas = MakeCanvas("Canvas");
    int below = 0, above = 0;
    MakeButton("Below", canvas->transform(), {0, 0}, {200, 200}, &below);
    engine::SceneObject* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {1000, 1000});
    engine::ui::Button* button = MakeButton("Above", panel->transform(), {0, 0}, {200, 200}, &above);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);

    Click(kCentre);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(kCentre));
    // The raycast still returns the button's own graphic: interactability is judged after the hit
    // and does not change what is hit.
    EXPECT_EQ(&EventSystem::Raycast(kCentre).graphic->sceneObject(), &button->sceneObject());

    group->SetInteractable(true);
    button->SetInteractable(false);  // the button's own switch works the same way
    Click(kCentre);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);

    button->SetInteractable(true);
    Click(kCentre);
    EXPECT_EQ(above, 1);
}

TEST_F(EventSystemTest, InactiveObjectsAndDisabledPartsAreIgnored) {
    Canvas* canvas = MakeCanvas("Canvas");
    int below = 0, above = 0;
    MakeButton("Below", canvas->transform(), {0, 0}, {200, 200}, &below);
    engine::ui::Button* top = MakeButton("Above", canvas->transform(), {0, 0}, {200, 200}, &above);
    auto* picture = top->GetComponent<Image>();

    struct Step {
        const char* what;
        std::function<void()> change, undo;
    };
    // Each step takes the upper button out of the raycast in a different way and is undone before
    // the next, so a failure points to one cause. The lambdas hold `top` and `picture` by
    // reference and must be run within this test.
    const Step steps[] = {
        {"object inactive", [&] { top->sceneObject().SetActive(false); }, [&] { top->sceneObject().SetActive(true); }},
        {"picture disabled", [&] { picture->SetEnabled(false); }, [&] { picture->SetEnabled(true); }},
        {"picture not a raycast target", [&] { picture->SetRaycastTarget(false); },
         [&] { picture->SetRaycastTarget(true); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        below = above = 0;
        step.change();
        Click(kCentre);
        EXPECT_EQ(below, 1);
        EXPECT_EQ(above, 0);
        step.undo();
    }

    // A disabled button keeps its picture catching the pointer but no longer receives clicks.
    below = above = 0;
    // Unlike the steps above, this leaves the Image enabled. The pointer hits the picture, not the
    // button component, so the button underneath stays covered and gets nothing.
    top->SetEnabled(false);
    Click(kCentre);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(kCentre));

    // A disabled canvas hides all of it.
    canvas->SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(kCentre));
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOverTheSameReceiver) {
    Canvas* canvas = MakeCanvas("Canvas");
    std::vector<std::string> journal;
    engine::SceneObject* a = MakeImage("A", canvas->transform(), {-200, 0}, {100, 100});
    engine::SceneObject* b = MakeImage("B", canvas->transform(), {200, 0}, {100, 100});
    a->AddComponent<Recorder>(&journal);
    b->AddComponent<Recorder>(&journal);

    EventSystem::PointerDown(3, kCentre + glm::vec2(-200, 0));
    EXPECT_TRUE(EventSystem::IsPointerDown(3));
    // The up goes to A, which received the down, even though the finger is now over B. B hears
    // nothing, and A gets no click because the finger was not lifted over it.
    EventSystem::PointerUp(3, kCentre + glm::vec2(200, 0));  // lifted over the other one
    EXPECT_FALSE(EventSystem::IsPointerDown(3));
    EXPECT_EQ(journal, (std::vector<std::string>{"A down 3", "A up 3"}));

    journal.clear();
    EventSystem::PointerDown(1, kCentre + glm::vec2(200, 0));
    // Two presses overlap here, and each up has to find its own press by pointer id. Pointer 1
    // also moves by (10, 10) before lifting; that is still inside B, which spans 150 to 250, so it
    // counts as a click.
    EventSystem::PointerDown(2, kCentre + glm::vec2(-200, 0));  // a second finger
    EventSystem::PointerUp(1, kCentre + glm::vec2(210, 10));
    EventSystem::PointerUp(2, kCentre + glm::vec2(-200, 0));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"B down 1", "A down 2", "B up 1", "B click 1", "A up 2", "A click 2"}));

    // An up without a down tells nobody anything.
    journal.clear();
    // No press is stored for pointer 7, so the up has no receiver, although it lies right over B.
    EventSystem::PointerUp(7, kCentre + glm::vec2(200, 0));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, ReceiversAreFoundOnParentsAndEventDataDescribesThePress) {
    Canvas* canvas = MakeCanvas("Canvas");
    std::vector<std::string> journal;
    engine::SceneObject* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {300, 300});
    auto* recorder = panel->AddComponent<Recorder>(&journal);
    engine::SceneObject* label = MakeRect("Label", panel->transform(), {0, 0}, {100, 40});
    label->AddComponent<Text>()->SetText("Play");

    // The point hits the label's text, which has no handler, so the search goes up to the panel
    // and its recorder.
    EventSystem::PointerDown(0, kCentre + glm::vec2(5, 5));
    EventSystem::PointerUp(0, kCentre + glm::vec2(6, 6));
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel down 0", "Panel up 0", "Panel click 0"}));
    // The hit object is the graphic under the pointer, while the press object is the one whose
    // handler took the press. The position comes from the up and the press position from the down.
    EXPECT_EQ(recorder->last.hitObject.Get(), label);
    EXPECT_EQ(recorder->last.pressObject.Get(), panel);
    EXPECT_EQ(recorder->last.position, kCentre + glm::vec2(6, 6));
    EXPECT_EQ(recorder->last.pressPosition, kCentre + glm::vec2(5, 5));

    // The panel itself draws nothing, so outside the label nothing is hit.
    journal.clear();
    // 120 lies within the panel, which reaches 150, but beyond the label, which reaches 50.
    Click(kCentre + glm::vec2(120, 0));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, ReceiverDestroyedDuringThePressGetsNothingMore) {
    Canvas* canvas = MakeCanvas("Canvas");
    std::vector<std::string> journal;
    engine::SceneObject* a = MakeImage("A", canvas->transform(), {0, 0}, {100, 100});
    a->AddComponent<Recorder>(&journal);
    EventSystem::PointerDown(0, kCentre);
    // Destroyed between down and up: the stored press must not lead to the freed component, so
    // neither an up nor a click is written.
    engine::DestroyImmediate(a);
    EventSystem::PointerUp(0, kCentre);
    EXPECT_EQ(journal, (std::vector<std::string>{"A down 0"}));
}

TEST_F(EventSystemTest, IsPointerOverUI) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeButton("Button", canvas->transform(), {0, 0}, {200, 100}, nullptr);
    engine::SceneObject* area = MakeRect("HitArea", canvas->transform(), {0, 400}, {300, 300});
    // Draws nothing but is still a raycast target, which makes an otherwise empty rectangle catch
    // the pointer.
    area->AddComponent<NonDrawingGraphic>();
    engine::SceneObject* ghost = MakeImage("Ghost", canvas->transform(), {0, -400}, {300, 300});
    // The group is on the image's own object, so a group affects its own element as well as its
    // children.
    ghost->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    engine::SceneObject* faded = MakeImage("Faded", canvas->transform(), {300, 0}, {100, 100});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0);

    struct Case {
        const char* what;
        glm::vec2 point;
        bool over;
    };
    // The button covers -100 to 100 by -50 to 50 around the centre. Its lower left corner counts
    // as inside and x = +100 as outside, so two buttons sharing an edge do not both claim the
    // points on it. The last case shows that an alpha of 0 does not stop hits; blocking raycasts
    // is a separate switch.
    const Case cases[] = {
        {"button", kCentre, true},
        {"button's edge, inside", kCentre + glm::vec2(-100, -50), true},
        {"just past the button", kCentre + glm::vec2(100, 0), false},
        {"empty screen", {10, 10}, false},
        {"invisible hit area", kCentre + glm::vec2(0, 400), true},
        {"group that lets hits through", kCentre + glm::vec2(0, -400), false},
        {"fully faded but blocking", kCentre + glm::vec2(300, 0), true},
    };
    for (const Case& c : cases) EXPECT_EQ(EventSystem::IsPointerOverUI(c.point), c.over) << c.what;
}

TEST_F(EventSystemTest, ElementShrunkToNothingIsNotHit) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    engine::ui::Button* button = MakeButton("Button", canvas->transform(), {0, 0}, {200, 200}, &clicks);
    // A scale of zero has no inverse, so the point cannot be mapped back into the button's own
    // coordinates; this has to come out as a miss.
    button->transform().SetLocalScale(glm::vec3(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(kCentre));
    // Half of 200 is 100, so the button now reaches 50 from the centre: 49 is on it and 51 is not.
    button->transform().SetLocalScale(glm::vec3(0.5f));
    EXPECT_TRUE(EventSystem::IsPointerOverUI(kCentre + glm::vec2(49, 0)));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(kCentre + glm::vec2(51, 0)));
}

TEST_F(EventSystemTest, NestedCanvasOverridingSortingDrawsByItsOwnOrder) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 10);
    int nestedClicks = 0, highClicks = 0;
    engine::SceneObject* nestedObject = MakeRect("Nested", low->transform(), {0, 0}, {400, 400});
    auto* nested = nestedObject->AddComponent<Canvas>();
    MakeButton("InNested", nestedObject->transform(), {0, 0}, {100, 100}, &nestedClicks);
    MakeButton("InHigh", high->transform(), {0, 0}, {100, 100}, &highClicks);

    // Without the override the nested canvas sorts with Low at 0, so High at 10 takes the click.
    Click(kCentre);
    EXPECT_EQ(highClicks, 1);
    // Now its own order of 20 counts, which lifts it above High while its parent canvas stays at
    // 0.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(20);
    Click(kCentre);
    EXPECT_EQ(nestedClicks, 1);
    // The result names the nested canvas the graphic belongs to, not the root canvas Low.
    EXPECT_EQ(EventSystem::Raycast(kCentre).canvas, nested);

    // A disabled outer canvas hides what is nested in it, sorted on its own or not.
    low->SetEnabled(false);
    // With the nested canvas hidden along with Low, the next hit is High, although its order of 10
    // is below 20.
    EXPECT_EQ(EventSystem::Raycast(kCentre).canvas, high);
}

TEST_F(EventSystemTest, RaycastAllListsEveryHitTopFirst) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("First", canvas->transform(), {0, 0}, {300, 300});
    MakeImage("Second", canvas->transform(), {0, 0}, {200, 200});
    engine::SceneObject* third = MakeImage("Third", canvas->transform(), {0, 0}, {100, 100});
    // Third would otherwise be the top hit at the centre; switched off as a target, it is left out
    // of the list.
    third->GetComponent<Image>()->SetRaycastTarget(false);
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(kCentre, hits);
    // ASSERT ends the test on a wrong count, because the lines below index into the vector.
    ASSERT_EQ(hits.size(), 2u);
    // Second is the later sibling, so it draws on top and comes first.
    EXPECT_EQ(hits[0].graphic->name(), "Second");
    EXPECT_EQ(hits[1].graphic->name(), "First");
}

}  // namespace
