// The currency panel: its text rules, the one-second count and how a new change or a disable cuts
// it short, the flying icons and their three phases, and its answers to the spend and price events.
#include "framework/currency/CurrencyPanelHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/currency/CurrencyData.h"
#include "framework/currency/CurrencyParticleFlow.h"
#include "framework/currency/CurrencySpentEvent.h"
#include "framework/currency/IsCurrencyEnoughEvent.h"
#include "framework/support/ProbeSystem.h"

namespace {

using orvo::CurrencyData;
using orvo::CurrencyPanelHandler;

// A binary fraction, so that half a second is exactly 32 frames.
constexpr float kFrame = 1.0f / 64;

// Puts currency panels under a canvas, changes the shared currency and checks the text as a
// simulated clock runs. A change reaches the enabled panels through the currency's events: a plain
// one starts a one-second count, an instant one is shown at once, and one with a start position
// first sends icons, whose arrival starts the count. Three values must be kept apart: the stored
// amount, which changes at once, ShownCurrency, which moves when a count is settled, and
// AnimatingCurrency, the change still being counted.
class CurrencyPanelTest : public probe::SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        runtime().SetFixedDelta(kFrame);
        coins->key = "Coin";
        coins->icon = "coin";
        canvas = engine::SceneObject::Create<engine::ui::RectTransform>("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    // The object stays inactive while its fields are filled, because enabling the panel reads the
    // stored amount and starts listening, which needs the data, text and image in place. The label
    // and the icon become children 0 and 1, so flying icons start at child 2.
    CurrencyPanelHandler* MakePanel(const std::shared_ptr<CurrencyData>& data, bool active = true) {
        auto* object = engine::SceneObject::Create<engine::ui::RectTransform>("Panel", &canvas->transform());
        object->SetActive(false);
        auto* label = engine::SceneObject::Create<engine::ui::RectTransform>("Amount", &object->transform());
        auto* icon = engine::SceneObject::Create<engine::ui::RectTransform>("Icon", &object->transform());
        engine::ui::RectOf(*icon).SetSizeDelta({60, 60});
        engine::ui::RectOf(*icon).SetAnchoredPosition({200, 300});
        auto* panel = object->AddComponent<CurrencyPanelHandler>();
        panel->currencyData = data;
        panel->currencyText = label->AddComponent<engine::ui::Text>();
        panel->currencyImage = icon->AddComponent<engine::ui::Image>();
        object->SetActive(active);
        return panel;
    }

    static std::string Shown(const CurrencyPanelHandler* panel) { return panel->currencyText->text(); }
    // Counts direct children by name, adding 1 for each match, since the label and the currency
    // image are children of the panel too.
    static int Particles(const CurrencyPanelHandler* panel) {
        int n = 0;
        const engine::Transform& t = panel->transform();
        for (int i = 0; i < t.childCount(); ++i) n += t.GetChild(i)->sceneObject().name() == "CurrencyParticle";
        return n;
    }

    // Shared by the panels of a test. SetUp gives it its key before a panel can read the stored
    // amount.
    std::shared_ptr<CurrencyData> coins = std::make_shared<CurrencyData>();
    engine::SceneObject* canvas = nullptr;
};

TEST_F(CurrencyPanelTest, TheTextFollowsTheCurrencysRules) {
    struct Case {
        bool abbreviate, format;
        const char* special;
        double amount;
        const char* text;
    };
    // Abbreviating wins when both switches are on: 1234 gives "1.23k", not "1,234". Amounts below
    // a thousand stay whole, the special format wraps the finished text (1500 becomes "1.50k",
    // then "1.50k coins"), and one made only of spaces counts as none.
    const Case cases[] = {
        {true, true, "", 1234, "1.23k"},
        {true, false, "", 999, "999"},
        {false, true, "", 1234567, "1,234,567"},
        {false, false, "", 1234567, "1234567"},
        {false, false, "", 0, "0"},
        {false, true, "", 0, "0"},
        {true, true, "{0} coins", 1500, "1.50k coins"},
        {false, false, "x{0}", 0, "x0"},
        {true, true, "   ", 5, "5"},
    };
    for (const Case& c : cases) {
        coins->willAbbrivate = c.abbreviate;
        coins->willFormat = c.format;
        coins->specialFormat = c.special;
        CurrencyPanelHandler* panel = MakePanel(coins);
        // Called directly, so the text rules are tested without storing an amount or waiting for a
        // count.
        panel->OnCurrencyUpdate(c.amount);
        EXPECT_EQ(Shown(panel), c.text) << c.amount << " special '" << c.special << "'";
        // Switched off so that this panel no longer listens to the shared currency when the next
        // case changes its rules.
        panel->sceneObject().SetActive(false);
    }
}

TEST_F(CurrencyPanelTest, ASpecialFormatThatIsNotOneForAnAmountShowsTheAmountWithAWarning) {
    // The placeholder {1} asks for a second value, but only one amount is supplied. Enabling the
    // panel already writes the text, so the warning comes without a change of the currency.
    coins->specialFormat = "{1} coins";
    engine::LogCapture log;
    CurrencyPanelHandler* panel = MakePanel(coins);
    EXPECT_EQ(Shown(panel), "0");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(CurrencyPanelTest, AnEnabledPanelStartsFromTheStoredAmount) {
    // Stored before the panel exists, so no event can tell it of the 42; it has to read the amount
    // when enabled.
    coins->SetCurrencyAmount(42);
    CurrencyPanelHandler* panel = MakePanel(coins);
    EXPECT_TRUE(panel->IsInitialized());
    EXPECT_EQ(panel->ShownCurrency(), 42);
    EXPECT_EQ(Shown(panel), "42");
    EXPECT_EQ(panel->currencyImage->sprite(), "coin");
}

TEST_F(CurrencyPanelTest, AChangeIsCountedOverOneSecond) {
    CurrencyPanelHandler* panel = MakePanel(coins);
    coins->AddCurrency(100);
    EXPECT_TRUE(panel->IsCounting());
    runtime().RunFor(0.5);
    const int halfway = std::stoi(Shown(panel));
    // Half of 100 is 50, and one frame is worth about 1.6, so the band leaves room for a few
    // frames either way.
    EXPECT_GT(halfway, 40);
    EXPECT_LT(halfway, 60);
    EXPECT_EQ(panel->ShownCurrency(), 0) << "the settled amount moves when the count ends";
    // 1.1 s in all, past the end of the one-second count.
    runtime().RunFor(0.6);
    EXPECT_FALSE(panel->IsCounting());
    EXPECT_EQ(Shown(panel), "100");
    EXPECT_EQ(panel->ShownCurrency(), 100);
    EXPECT_EQ(panel->AnimatingCurrency(), 0);
}

TEST_F(CurrencyPanelTest, AnInstantChangeIsShownAtOnce) {
    CurrencyPanelHandler* panel = MakePanel(coins);
    coins->AddCurrency(30, true);
    // No frame has run since the change, so the text and the settled amount were set within
    // AddCurrency.
    EXPECT_FALSE(panel->IsCounting());
    EXPECT_EQ(Shown(panel), "30");
    EXPECT_EQ(panel->ShownCurrency(), 30);
}

TEST_F(CurrencyPanelTest, AChangeWhileInactiveInTheHierarchyIsShownAtOnce) {
    CurrencyPanelHandler* panel = MakePanel(coins);
    coins->SetCurrencyAmount(0);
    // The panel's own object is still switched on; only its parent is off. The decision therefore
    // has to rest on the state in the hierarchy.
    canvas->SetActive(false);
    // Called directly, so the result does not depend on whether the panel still listens.
    panel->OnVisibleCurrencyUpdate(25, false);
    EXPECT_FALSE(panel->IsCounting());
    EXPECT_EQ(Shown(panel), "25");
    EXPECT_EQ(panel->ShownCurrency(), 25);
}

TEST_F(CurrencyPanelTest, ASecondChangeSettlesTheFirstAndCountsAFullSecond) {
    CurrencyPanelHandler* panel = MakePanel(coins);
    coins->AddCurrency(10);
    runtime().RunFor(0.5);
    coins->AddCurrency(10);
    // Only about 5 of the first 10 had been counted on screen, but settling takes the whole change
    // at once.
    EXPECT_EQ(panel->ShownCurrency(), 10) << "the first count is settled at its whole change";
    EXPECT_EQ(panel->AnimatingCurrency(), 10);
    runtime().RunFor(0.5);
    EXPECT_TRUE(panel->IsCounting());
    // The second count starts from the settled 10, not from the 5 on screen, and has its own full
    // second: halfway through it shows 10 + 5.
    EXPECT_EQ(Shown(panel), "15");
    runtime().RunFor(0.6);
    EXPECT_FALSE(panel->IsCounting());
    EXPECT_EQ(Shown(panel), "20");
    EXPECT_EQ(panel->ShownCurrency(), 20);
}

TEST_F(CurrencyPanelTest, DisablingMidCountSettlesAndEnablingShowsTheStoredAmount) {
    CurrencyPanelHandler* panel = MakePanel(coins);
    coins->AddCurrency(30);
    runtime().RunFor(0.3);
    panel->sceneObject().SetActive(false);
    EXPECT_FALSE(panel->IsCounting());
    // About 9 of the 30 had been counted after 0.3 s; disabling settles the rest, so no part of
    // the change is lost.
    EXPECT_EQ(panel->ShownCurrency(), 30);
    coins->AddCurrency(5);  // nobody listens now
    EXPECT_EQ(coins->OnVisibleCurrencyUpdate.listenerCount(), 0);
    panel->sceneObject().SetActive(true);
    // The last 5 raised no event here, so 35 can only come from the stored amount, read again on
    // enabling.
    EXPECT_EQ(Shown(panel), "35");
    EXPECT_EQ(panel->ShownCurrency(), 35);
}

TEST_F(CurrencyPanelTest, FlyingIconsArriveAfterThreePhasesAndThenTheCounterCounts) {
    CurrencyPanelHandler* panel = MakePanel(coins);
    engine::Transform& icon = panel->currencyImage->transform();
    int arrived = 0;
    coins->AddCurrency(10, glm::vec3(0), [&] { ++arrived; });
    EXPECT_EQ(coins->Currency(), 10) << "the amount is stored at once";
    EXPECT_EQ(Particles(panel), 10);
    // Child 2 is the first flying icon, after the label and the currency image. The index depends
    // on the order in which MakePanel creates the children.
    EXPECT_FLOAT_EQ(panel->transform().GetChild(2)->localScale().x, 1.2f);

    runtime().RunFor(0.3);  // scattered, not yet gathered
    EXPECT_EQ(Particles(panel), 10);
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(panel->IsCounting());
    EXPECT_EQ(Shown(panel), "0");

    // The waits add up to 0.68 s here and to 0.73 s after the next one, so the two checks lie on
    // either side of the arrival at 0.7 s.
    runtime().RunFor(0.38);  // just before 0.7 s: the icons are almost on the target
    ASSERT_EQ(Particles(panel), 10);
    const glm::vec3 near = panel->transform().GetChild(2)->position();
    EXPECT_LT(glm::distance(near, icon.position()), 40.0f);
    EXPECT_EQ(arrived, 0);

    runtime().RunFor(0.05);  // arrived: gone, the punch and the count begin
    EXPECT_EQ(Particles(panel), 0);
    // The completion runs once for the whole flight, not once for each of the ten icons.
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(panel->IsCounting());
    runtime().RunFor(0.1);
    EXPECT_NE(icon.localScale().x, 1.0f) << "the icon is punched";

    runtime().RunFor(1.0);
    EXPECT_FALSE(panel->IsCounting());
    EXPECT_EQ(Shown(panel), "10");
    // The punch must end at exactly the scale it began with, or repeated arrivals would change the
    // icon's size for good.
    EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f);
}

TEST_F(CurrencyPanelTest, ArrivingIconsAreCountedByEveryPanelOfTheCurrency) {
    CurrencyPanelHandler* flying = MakePanel(coins);
    // Changed between the two panels: the first was enabled with flow tracking on and keeps it, as
    // its icons below show, while the second is enabled with it off.
    coins->willTrackFlow = false;
    CurrencyPanelHandler* other = MakePanel(coins);
    coins->AddCurrency(8, glm::vec3(0));
    // Ten icons fly for a change of 8, as they did for 10 above, so their number does not follow
    // the amount.
    EXPECT_EQ(Particles(flying), 10);
    EXPECT_EQ(Particles(other), 0) << "a panel that does not track the flow makes no icons";
    // Long enough for the 0.7 s flight and the one-second count after it.
    runtime().RunFor(2);
    // Each panel shows 8 and not 16: the arrival is reported once to each, whoever made the icons.
    EXPECT_EQ(Shown(flying), "8");
    EXPECT_EQ(Shown(other), "8");
}

TEST_F(CurrencyPanelTest, AFlightOutlivesThePanelThatStartedIt) {
    CurrencyPanelHandler* flying = MakePanel(coins);
    coins->willTrackFlow = false;
    CurrencyPanelHandler* other = MakePanel(coins);
    int arrived = 0;
    coins->AddCurrency(6, glm::vec3(0), [&] { ++arrived; });
    runtime().RunFor(0.2);
    // Destroyed at once, 0.2 s into the flight, so what happens on arrival must not hang on this
    // panel or its icons.
    engine::DestroyImmediate(&flying->sceneObject());  // its icons go with it
    // 0.8 s since the start, past the arrival at 0.7 s; the other panel then needs one more second
    // for its count.
    runtime().RunFor(0.6);
    EXPECT_EQ(arrived, 1) << "the flight ends on the shared scheduler";
    runtime().RunFor(1.1);
    EXPECT_EQ(Shown(other), "6");
}

TEST_F(CurrencyPanelTest, IconsCanFlyFromARectangle) {
    CurrencyPanelHandler* panel = MakePanel(coins);
    auto* button = engine::SceneObject::Create<engine::ui::RectTransform>("Chest Button", &canvas->transform());
    // Created after the button, so the button is not yet the last child and the index check below
    // has something to prove.
    engine::SceneObject::Create<engine::ui::RectTransform>("Later Sibling", &canvas->transform());
    engine::ui::RectOf(*button).SetAnchoredPosition({-100, -200});
    std::optional<double> handedBack;
    // This flow object is a temporary that is gone after the statement, while its icons fly on for
    // 0.7 s, so the flight must not need it. The 3 is the number of icons, and the 42 is handed
    // back unchanged on arrival.
    orvo::CurrencyParticleFlow(0.7f, 1, 0, 3, 42.0)
        .MoveFromTo("coin", engine::ui::RectOf(*button), *panel->currencyImage->rectTransform(), panel->transform(),
                    [&](std::optional<double> amount) { handedBack = amount; });
    EXPECT_EQ(button->transform().GetSiblingIndex(), canvas->transform().childCount() - 1);
    ASSERT_EQ(Particles(panel), 3);
    EXPECT_EQ(panel->transform().GetChild(2)->position(), engine::ui::RectOf(*button).position());
    EXPECT_EQ(panel->transform().GetChild(2)->sceneObject().GetComponent<engine::ui::Image>()->sprite(), "coin");
    runtime().RunFor(0.75);
    // The optional began empty, so this also shows that the callback has run.
    EXPECT_EQ(handedBack, 42.0);
    EXPECT_EQ(Particles(panel), 0);
}

TEST_F(CurrencyPanelTest, EnabledPanelsSpendAndAnswerThePriceQuestion) {
    coins->SetCurrencyAmount(20);
    struct Answers {
        int yes = 0, no = 0;
    } answers;
    // The answer comes while Send runs, so the counts can be read right after a call without
    // running a frame.
    const auto ask = [&](float price) {
        orvo::IsCurrencyEnoughEvent::Create(
            price, [&] { ++answers.yes; }, [&] { ++answers.no; })
            .Send();
    };
    ask(5);
    EXPECT_EQ(answers.yes + answers.no, 0) << "with no enabled panel nobody answers";

    CurrencyPanelHandler* panel = MakePanel(coins);
    orvo::CurrencySpentEvent::Create(5).Send();
    EXPECT_EQ(coins->Currency(), 15);
    EXPECT_TRUE(panel->IsCounting());
    ask(15);
    // An amount equal to the price is enough: with 15 stored, 15 is answered yes and 15.5 no.
    ask(15.5f);
    EXPECT_EQ(answers.yes, 1);
    EXPECT_EQ(answers.no, 1);
    orvo::IsCurrencyEnoughEvent::Create(1, nullptr, nullptr).Send();  // missing actions are skipped

    MakePanel(coins);
    orvo::CurrencySpentEvent::Create(5).Send();
    // Two panels show the same currency, so one event for 5 takes 10: 15 becomes 5.
    EXPECT_EQ(coins->Currency(), 5) << "each enabled panel subtracts once";
    panel->sceneObject().SetActive(false);
    orvo::CurrencySpentEvent::Create(1).Send();
    // With the first panel disabled, one listener is left and 1 is taken once.
    EXPECT_EQ(coins->Currency(), 4);
}

}  // namespace
