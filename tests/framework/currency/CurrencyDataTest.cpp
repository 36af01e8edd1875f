// The currency's stored amount (never below zero, shared by key, NaN refused), the changes its
// listeners hear, and the look-up by key.
#include "framework/currency/CurrencyData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/Orvo.h"
#include "framework/currency/CurrencySystem.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"

namespace {

using orvo::CurrencyData;

// Checks the amount a currency keeps in the save system under its key, and the two events that
// report its changes. Heard writes down what the listeners receive: a plain change goes to the
// visible event, and one with a start position goes to the flow event. The amount belongs to the
// key and not to the CurrencyData object, so separate objects with one key agree, and the amount
// comes back after a restart once SaveSystem has written it.
struct Heard {
    std::vector<double> visible;
    std::vector<bool> flags;
    std::vector<double> flows;
    std::vector<glm::vec3> from;
    void OnVisible(double change, bool isInstant) {
        visible.push_back(change);
        flags.push_back(isInstant);
    }
    // Runs the completion at once, as if the flight took no time. The completion may be empty, so
    // it is tested before the call.
    void OnFlow(double change, glm::vec3 position, const CurrencyData::Completion& onComplete) {
        flows.push_back(change);
        from.push_back(position);
        if (onComplete) onComplete();
    }
};

class CurrencyDataTest : public probe::SystemsTest {
protected:
    std::shared_ptr<CurrencyData> Make(const char* key) {
        auto data = std::make_shared<CurrencyData>();
        data->key = key;
        return data;
    }
    // The events are given the address of heard, which lives as long as the fixture and so
    // outlasts a currency local to a test body.
    void Listen(CurrencyData& data) {
        data.OnVisibleCurrencyUpdate.AddListener(&heard, &Heard::OnVisible);
        data.OnCurrencyUpdateFlow.AddListener(&heard, &Heard::OnFlow);
    }
    Heard heard;
};

TEST_F(CurrencyDataTest, AmountsAreStoredUnderTheKeyAndNeverBelowZero) {
    struct Case {
        double start, add, stored, change;
    };
    // Taking 50 from 20 stores 0, yet the listeners hear -50: the change asked for, not the 20
    // really lost. Adding 0 is still reported, once.
    const Case cases[] = {{20, -50, 0, -50}, {20, -20, 0, -20}, {20, 5, 25, 5}, {0, 0.5, 0.5, 0.5}, {7, 0, 7, 0}};
    for (const Case& c : cases) {
        auto coins = Make("Coin");
        // The cases share one key, so each sets its own start. It does so before listening, which
        // leaves AddCurrency as the source of the single event counted below.
        coins->SetCurrencyAmount(c.start);
        Heard local;
        coins->OnVisibleCurrencyUpdate.AddListener(&local, &Heard::OnVisible);
        EXPECT_EQ(coins->AddCurrency(c.add), c.stored) << c.start << " + " << c.add;
        EXPECT_EQ(orvo::Orvo::GetSystem<orvo::SaveSystem>()->Get<double>("Orvo.Currency.Coin"), c.stored);
        ASSERT_EQ(local.visible.size(), 1u);
        EXPECT_EQ(local.visible[0], c.change);
        EXPECT_FALSE(local.flags[0]) << "a plain add counts";
    }
}

TEST_F(CurrencyDataTest, SettingTheSameAmountReportsNoChange) {
    auto coins = Make("Coin");
    coins->SetCurrencyAmount(12);
    Listen(*coins);
    // An equal amount still raises the event, with a change of 0 and the instant flag passed on.
    EXPECT_EQ(coins->SetCurrency(12, true), 12);
    ASSERT_EQ(heard.visible.size(), 1u);
    EXPECT_EQ(heard.visible[0], 0);
    EXPECT_TRUE(heard.flags[0]);
}

TEST_F(CurrencyDataTest, KeysDecideWhoSharesAnAmount) {
    auto coins = Make("Coin");
    auto gems = Make("Gem");
    auto sameCoins = Make("Coin");
    coins->AddCurrency(30);
    gems->AddCurrency(4);
    EXPECT_EQ(coins->Currency(), 30);
    EXPECT_EQ(gems->Currency(), 4);
    EXPECT_EQ(sameCoins->Currency(), 30);
    sameCoins->AddCurrency(-10);
    // The write went through the other object, so an object must read the store and not a copy of
    // its own.
    EXPECT_EQ(coins->Currency(), 20);
    EXPECT_EQ(Make("coin")->Currency(), 0) << "keys are case-sensitive";
    EXPECT_EQ(Make("")->saveKey(), "Orvo.Currency.");
}

TEST_F(CurrencyDataTest, AFlyingChangeGoesToTheFlowListenersOnly) {
    auto coins = Make("Coin");
    Listen(*coins);
    int completed = 0;
    // The start position selects the flow event. The amount is stored and returned without waiting
    // for the flight, and the completion count comes from Heard::OnFlow calling it.
    EXPECT_EQ(coins->AddCurrency(15, glm::vec3(1, 2, 3), [&] { ++completed; }), 15);
    EXPECT_TRUE(heard.visible.empty());
    ASSERT_EQ(heard.flows.size(), 1u);
    EXPECT_EQ(heard.flows[0], 15);
    EXPECT_EQ(heard.from[0], glm::vec3(1, 2, 3));
    EXPECT_EQ(completed, 1);
}

TEST_F(CurrencyDataTest, AnAmountThatIsNotANumberIsRefusedAndTheStoredOneStays) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with everything, so a clamp at zero is not enough to keep it out, and a
    // positive infinity would pass such a clamp too.
    for (double bad : {nan, inf, -inf}) {
        auto coins = Make("Coin");
        coins->SetCurrencyAmount(40);
        Listen(*coins);
        engine::LogCapture log;
        EXPECT_EQ(coins->SetCurrency(bad), 40);
        // 40 plus NaN is NaN and 40 plus an infinity is infinite, so adding is refused like
        // setting, with one warning for each call.
        EXPECT_EQ(coins->AddCurrency(bad, glm::vec3(0)), 40);
        EXPECT_EQ(coins->Currency(), 40);
        EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
        EXPECT_TRUE(heard.visible.empty());
        EXPECT_TRUE(heard.flows.empty());
        coins->OnVisibleCurrencyUpdate.RemoveAllListeners();
        coins->OnCurrencyUpdateFlow.RemoveAllListeners();
    }
}

TEST_F(CurrencyDataTest, TheAmountSurvivesARestart) {
    Make("Coin")->AddCurrency(77);
    // Written before NewProcess, so the amount is in the saved data and not only in memory.
    orvo::Orvo::GetSystem<orvo::SaveSystem>()->Write();
    NewProcess();
    EXPECT_EQ(Make("Coin")->Currency(), 77);
}

TEST_F(CurrencyDataTest, TheSystemFindsTheFirstCurrencyWithTheExactKey) {
    auto* system = orvo::Orvo::GetSystem<orvo::CurrencySystem>();
    EXPECT_EQ(system->GetCurrency("Coin"), nullptr);
    auto first = Make("Coin");
    auto second = Make("Coin");
    auto gems = Make("Gem");
    // Two entries share the key "Coin", and the order of the list decides: first stands before
    // second and is the one returned.
    system->currencyScriptables = {gems, first, second};
    EXPECT_EQ(system->GetCurrency("Coin"), first);
    EXPECT_EQ(system->GetCurrency("Gem"), gems);
    EXPECT_EQ(system->GetCurrency("gem"), nullptr);
}

}  // namespace
