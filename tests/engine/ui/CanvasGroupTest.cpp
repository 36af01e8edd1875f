/*
 * Checks how the CanvasGroup components above a UI element combine into the one state that applies
 * to it. The tests build small parent chains, change the groups through their setters and read the
 * outcome from CanvasGroup::Effective, from an image's effective colour and from a control's
 * IsInteractable. No frame is run in between, so a change to a group has to be visible to the next
 * query.
 */
#include "engine/ui/CanvasGroup.h"

#include "UiTestSupport.h"
#include "engine/ui/Selectable.h"
#include "support/WorldTest.h"

using namespace engine::ui;
using ui_test::MakeCanvas;
using ui_test::MakeImage;
using ui_test::MakeRect;

namespace {

using CanvasGroupTest = testing_support::WorldTest;

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndCombineFlags) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::SceneObject* outer = MakeRect("Outer", canvas->transform(), {0, 0}, {500, 500});
    engine::SceneObject* middle = MakeRect("Middle", outer->transform(), {0, 0}, {400, 400});
    engine::SceneObject* leaf = MakeImage("Leaf", middle->transform(), {0, 0}, {100, 100});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* middleGroup = middle->AddComponent<CanvasGroup>();
    leaf->GetComponent<Image>()->SetColor({1, 1, 1, 0.5f});

    struct Case {
        const char* what;
        float outerAlpha, middleAlpha;
        bool outerInteractable, middleBlocks, middleIgnoresParents, outerEnabled;
        CanvasGroup::State expected;
    };
    // Expected values are worked out from the outer and middle groups. In the second case 0.5 *
    // 0.4 = 0.2, and the leaf's own colour alpha of 0.5 makes its drawn alpha 0.1. Where the
    // middle ignores its parents, or the outer group is disabled, the outer 0.1 and its
    // interaction ban drop out, leaving 0.5 and true.
    const Case cases[] = {
        {"both opaque", 1, 1, true, true, false, true, {1, true, true}},
        {"alphas multiply", 0.5f, 0.4f, true, true, false, true, {0.2f, true, true}},
        {"outer forbids interaction", 1, 1, false, true, false, true, {1, false, true}},
        {"middle lets hits through", 1, 0.5f, true, false, false, true, {0.5f, true, false}},
        {"middle ignores its parents", 0.1f, 0.5f, false, true, true, true, {0.5f, true, true}},
        {"a disabled group has no say", 0.1f, 0.5f, false, true, false, false, {0.5f, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same two groups serve all the cases, so each pass sets all six properties; one left
        // out would keep the previous case's value.
        outerGroup->SetAlpha(c.outerAlpha);
        outerGroup->SetInteractable(c.outerInteractable);
        outerGroup->SetEnabled(c.outerEnabled);
        middleGroup->SetAlpha(c.middleAlpha);
        middleGroup->SetBlocksRaycasts(c.middleBlocks);
        middleGroup->SetIgnoreParentGroups(c.middleIgnoresParents);

        CanvasGroup::State s = CanvasGroup::Effective(*leaf);
        EXPECT_FLOAT_EQ(s.alpha, c.expected.alpha);
        EXPECT_EQ(s.interactable, c.expected.interactable);
        EXPECT_EQ(s.blocksRaycasts, c.expected.blocksRaycasts);
        EXPECT_FLOAT_EQ(leaf->GetComponent<Image>()->EffectiveColor().a, 0.5f * c.expected.alpha);
    }
}

TEST_F(CanvasGroupTest, AlphaIsClampedAndReadBack) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = canvas->sceneObject().AddComponent<CanvasGroup>();
    // NaN needs its own handling to end up as 0: it compares false with both bounds, so a plain
    // std::clamp would let it through.
    const float in[] = {0.25f, -1.0f, 3.0f, std::nanf("")};
    const float out[] = {0.25f, 0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        group->SetAlpha(in[i]);
        EXPECT_FLOAT_EQ(group->alpha(), out[i]) << in[i];
    }
}

TEST_F(CanvasGroupTest, GroupsDecideWhetherControlsAreInteractable) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::SceneObject* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {300, 300});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* control = MakeImage("Control", panel->transform(), {0, 0}, {50, 50})->AddComponent<Selectable>();
    EXPECT_TRUE(control->IsInteractable());
    group->SetInteractable(false);
    EXPECT_FALSE(control->IsInteractable());
    EXPECT_TRUE(control->interactable());  // its own switch is untouched
    group->SetInteractable(true);
    // The group allows interaction again by now, so the refusal below comes from the disabled
    // control alone.
    control->SetEnabled(false);
    EXPECT_FALSE(control->IsInteractable());
}

}  // namespace
