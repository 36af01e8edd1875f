// One soft currency (coins, gems, ...): how its panels show it, and its amount, which lives in the
// save store under "Orvo.Currency." + key and never goes below zero. Every change is announced to
// the currency's two callback lists, which the panels showing it listen to.
//
//   auto coins = std::make_shared<orvo::CurrencyData>(orvo::CurrencyData{.key = "Coin", .icon = "coin"});
//   coins->AddCurrency(25);                      // panels count it up over a second
//   coins->AddCurrency(10, chestWorldPosition);  // coins fly from the chest, then the panels count
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/ui/ListenerList.h"

namespace orvo {

class CurrencyData {
public:
    // The action run when a currency's flying icons have reached their panel.
    using Completion = std::function<void()>;
    // (change, isInstant): true shows the new amount at once, false counts it.
    using VisibleUpdateList = engine::ui::ListenerList<double, bool>;
    // (change, world position of the main camera the icons start from, the arrival action).
    using UpdateFlowList = engine::ui::ListenerList<double, glm::vec3, const Completion&>;

    std::string key;
    // The picture on the panel and on the flying icons.
    std::string icon;
    bool willAbbrivate = true;
    // When not abbreviated: "1,234" (true) or "1234" (false).
    bool willFormat = true;
    // An optional frame for the amount text with one placeholder, "{0} coins".
    std::string specialFormat;
    bool willTrackFlow = true;
    double currenyPerPoint = 10;
    uint32_t maxAmount = 50;

    CurrencyData() = default;
    // The authored fields only: callback lists belong to one asset and are not copied.
    CurrencyData(const CurrencyData& other);
    CurrencyData& operator=(const CurrencyData&) = delete;

    VisibleUpdateList OnVisibleCurrencyUpdate;
    UpdateFlowList OnCurrencyUpdateFlow;

    const std::string& Key() const { return key; }
    const std::string& IconSprite() const { return icon; }
    bool WillAbbrivate() const { return willAbbrivate; }
    bool WillFormat() const { return willFormat; }
    const std::string& SpecialFormat() const { return specialFormat; }
    bool WillTrackFlow() const { return willTrackFlow; }
    double CurrencyPerPoint() const { return currenyPerPoint; }
    uint32_t MaxAmount() const { return maxAmount; }
    std::string saveKey() const { return "Orvo.Currency." + key; }

    // The stored amount, 0 when none is stored.
    double Currency() const;
    // Stores amount, or 0 for an amount at or below 0. An amount that is not a finite number is
    // refused with a warning and the stored amount stays.
    void SetCurrencyAmount(double amount);

    // Each stores the amount and returns the amount stored afterwards. The change given to the
    // listeners is the requested amount minus the old one, before the clamp at 0.
    double SetCurrency(double amount, bool isAnimated = false);
    // The icons fly from senderPos first: OnVisibleCurrencyUpdate is raised by the panels when
    // they arrive, not here.
    double SetCurrency(double amount, glm::vec3 senderPos, const Completion& onComplete = {});
    double AddCurrency(double amount, bool isAnimated = false);
    double AddCurrency(double amount, glm::vec3 senderPos, const Completion& onComplete = {});

private:
    // False (with the warning) for an amount that is not a finite number.
    bool Accepts(double amount) const;
};

}  // namespace orvo
