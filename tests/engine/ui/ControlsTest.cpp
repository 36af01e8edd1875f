/*
 * Checks buttons, toggles and sliders together with the listener lists through which they report.
 * A click is a pointer down and up sent straight to the event system, which finds the control
 * under the point; other changes are made through setters or by invoking a list directly.
 * Listeners write into counters and vectors, so the tests can compare how often, in what order and
 * with which values they were called. No frame is run: notifications and the slider's fill have to
 * follow within the call.
 */
#include <stdexcept>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/WorldTest.h"

using namespace engine::ui;
using ui_test::MakeCanvas;
using ui_test::MakeImage;
using ui_test::MakeRect;

namespace {

using ControlsTest = testing_support::WorldTest;
constexpr glm::vec2 kCentre{540, 960};

void Click(glm::vec2 at) {
    EventSystem::PointerDown(0, at);
    EventSystem::PointerUp(0, at);
}

// A component, so that a listener list holding one of its methods can be tested against its
// destruction.
class Listener : public engine::Component {
public:
    void OnClicked() { ++clicks; }
    void OnValue(bool value) { values.push_back(value); }
    int clicks = 0;
    std::vector<bool> values;
};

TEST_F(ControlsTest, ButtonListenersAreAddedRemovedAndInvokedInOrder) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* button = MakeImage("Button", canvas->transform(), {0, 0}, {100, 100})->AddComponent<Button>();
    std::vector<int> calls;
    ListenerId first = button->onClick.AddListener([&] { calls.push_back(1); });
    button->onClick.AddListener([&] { calls.push_back(2); });
    Click(kCentre);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    EXPECT_TRUE(button->onClick.RemoveListener(first));
    // The id is used up by the first removal, so removing it again reports false.
    EXPECT_FALSE(button->onClick.RemoveListener(first));
    Click(kCentre);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));

    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.listenerCount(), 0);
    Click(kCentre);
    EXPECT_EQ(calls.size(), 3u);
    // An empty function is refused when it is added; otherwise it would throw
    // std::bad_function_call at the first invocation.
    EXPECT_THROW(button->onClick.AddListener(std::function<void()>{}), std::invalid_argument);
}

TEST_F(ControlsTest, MemberListenerIsRemovedByItsPairAndSkippedOnceDestroyed) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* button = MakeImage("Button", canvas->transform(), {0, 0}, {100, 100})->AddComponent<Button>();
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    auto* listener = owner->AddComponent<Listener>();
    button->onClick.AddListener(listener, &Listener::OnClicked);
    button->onClick.Invoke();
    EXPECT_EQ(listener->clicks, 1);
    EXPECT_TRUE(button->onClick.RemoveListener(listener, &Listener::OnClicked));
    button->onClick.Invoke();
    EXPECT_EQ(listener->clicks, 1);

    button->onClick.AddListener(listener, &Listener::OnClicked);
    engine::DestroyImmediate(owner);  // its listener must not be called on freed memory
    button->onClick.Invoke();
    // The destroyed owner's entry is not just skipped but gone from the count after the call.
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(ControlsTest, ListenersChangingTheListWhileItRuns) {
    ListenerList<int> list;
    std::vector<int> calls;
    // Declared before the lambda, which captures both ids by reference and reads them when it
    // runs; by then they have been assigned.
    ListenerId second{};
    ListenerId self{};
    self = list.AddListener([&](int v) {
        calls.push_back(v);
        list.RemoveListener(self);                                   // removes itself mid-call
        list.RemoveListener(second);                                 // and one not yet called
        list.AddListener([&](int w) { calls.push_back(100 + w); });  // waits for the next call
    });
    second = list.AddListener([&](int v) { calls.push_back(10 + v); });
    // The first listener records 1, removes itself and the second, and adds a third. The second is
    // not called although it was present when the call began, and the third has to wait. Invoke(2)
    // then finds the third alone, which records 100 + 2 = 102.
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
    EXPECT_EQ(list.listenerCount(), 1);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndNotifiesOnlyOnChange) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* toggle = MakeImage("Toggle", canvas->transform(), {0, 0}, {100, 100})->AddComponent<Toggle>();
    auto* listener = engine::SceneObject::Create("Listener")->AddComponent<Listener>();
    toggle->onValueChanged.AddListener(listener, &Listener::OnValue);

    Click(kCentre);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);  // no change, no news
    toggle->SetIsOn(false);
    EXPECT_EQ(listener->values, (std::vector<bool>{true, false}));

    // The silent setter changes the state but sends nothing, so the count stays at 2. The next
    // click starts from the true set here and reports false.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(listener->values.size(), 2u);
    Click(kCentre);  // flips back from the silently set value
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(listener->values, (std::vector<bool>{true, false, false}));

    toggle->SetInteractable(false);
    Click(kCentre);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(listener->values.size(), 3u);
}

TEST_F(ControlsTest, SliderClampsNotifiesAndMovesItsFill) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::SceneObject* bar = MakeRect("Bar", canvas->transform(), {0, 0}, {400, 40});
    RectTransform& fill = RectOf(*engine::SceneObject::Create<RectTransform>("Fill", &bar->transform()));
    fill.SetAnchors({0, 0}, {1, 1});
    // Zero delta on stretched anchors lets the fill's width follow the slider's normalized value
    // times the bar's 400.
    fill.SetSizeDelta({0, 0});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(&fill);
    // Attaching the rectangle already applies the value, which is 0 at this point.
    EXPECT_FLOAT_EQ(fill.size().x, 0);

    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider->SetValue(0.25f);
    // A quarter of the bar: 0.25 * 400 = 100.
    EXPECT_FLOAT_EQ(fill.size().x, 100);
    slider->SetValue(3);  // clamped to 1
    slider->SetValue(1);  // no change
    slider->SetValueWithoutNotify(0.5f);
    // The 0.5 is missing from the list because it was set silently, yet the fill has moved to 200.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1}));
    EXPECT_FLOAT_EQ(fill.size().x, 200);

    slider->SetRange(0, 100);  // the value stays 0.5, now a small part of the range
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // 0.5 of 100 is 0.005 of the range, and 0.005 * 400 = 2.
    EXPECT_FLOAT_EQ(fill.size().x, 2);
    slider->SetNormalizedValue(0.75f);
    EXPECT_FLOAT_EQ(slider->value(), 75);
    // The current 75 lies below the new minimum, so it becomes 80. That is the start of the range,
    // which empties the fill.
    slider->SetRange(80, 90);  // the value is pulled into the new range and notified
    EXPECT_FLOAT_EQ(slider->value(), 80);
    EXPECT_EQ(values.back(), 80);
    EXPECT_FLOAT_EQ(fill.size().x, 0);

    EXPECT_THROW(slider->SetRange(2, 1), std::invalid_argument);
    // NaN cannot be clamped to either end, so it is refused, whereas the too large 3 above was
    // accepted and limited.
    EXPECT_THROW(slider->SetValue(std::nanf("")), std::invalid_argument);
}

}  // namespace
