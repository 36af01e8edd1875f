// A currency's amount in the save store and its change announcements.
#include "framework/currency/CurrencyData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveSystem.h"

namespace orvo {

// Keeps the amount in the save store rather than in the object, so copying takes over settings
// only. Additions go through the matching set call, which checks the amount, stores it and then
// announces the change.
CurrencyData::CurrencyData(const CurrencyData& other)
    : key(other.key),
      icon(other.icon),
      willAbbrivate(other.willAbbrivate),
      willFormat(other.willFormat),
      specialFormat(other.specialFormat),
      willTrackFlow(other.willTrackFlow),
      currenyPerPoint(other.currenyPerPoint),
      maxAmount(other.maxAmount) {}

double CurrencyData::Currency() const { return Orvo::GetSystem<SaveSystem>()->Get<double>(saveKey(), 0.0); }

void CurrencyData::SetCurrencyAmount(double amount) {
    if (!Accepts(amount)) return;
    // Negative amounts are stored as zero: a balance of 30 with -50 added is saved as 0.
    Orvo::GetSystem<SaveSystem>()->Set<double>(saveKey(), amount <= 0 ? 0.0 : amount);
}

bool CurrencyData::Accepts(double amount) const {
    // Rejects NaN and infinities, including a sum that overflowed in AddCurrency. NaN would
    // otherwise pass the amount <= 0 test and be stored.
    if (std::isfinite(amount)) return true;
    engine::Log::Warning("Currency {0}: {1} is not an amount; the stored amount stays.", key, amount);
    return false;
}

double CurrencyData::SetCurrency(double amount, bool isAnimated) {
    // Tested here as well as in SetCurrencyAmount, so a refused amount raises no event.
    if (!Accepts(amount)) return Currency();
    // Read before storing, as the store keeps no previous amount for the difference.
    const double old = Currency();
    SetCurrencyAmount(amount);
    OnVisibleCurrencyUpdate.Invoke(amount - old, isAnimated);
    return Currency();
}

double CurrencyData::SetCurrency(double amount, glm::vec3 senderPos, const Completion& onComplete) {
    if (!Accepts(amount)) return Currency();
    const double old = Currency();
    SetCurrencyAmount(amount);
    OnCurrencyUpdateFlow.Invoke(amount - old, senderPos, onComplete);
    return Currency();
}

double CurrencyData::AddCurrency(double amount, bool isAnimated) {
    return SetCurrency(Currency() + amount, isAnimated);
}

double CurrencyData::AddCurrency(double amount, glm::vec3 senderPos, const Completion& onComplete) {
    return SetCurrency(Currency() + amount, senderPos, onComplete);
}

}  // namespace orvo
