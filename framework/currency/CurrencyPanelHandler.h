// The on-screen counter of one currency: its icon and its amount. The amount shown lags behind the
// stored one: a change is counted over one second while the panel is on screen (shown at once when
// it is not, or when the change asks for it), and a change that comes from a point of the world
// arrives as a burst of flying icons before it is counted. Enabled panels also answer
// CurrencySpentEvent and IsCurrencyEnoughEvent for their currency.
//
// Amount text: abbreviated ("1.23k") when the currency says so, otherwise grouped ("1,234") or
// plain digits ("1234"); "0" for an empty text; then placed into the currency's SpecialFormat
// ("{0} coins") when it has one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/currency/CurrencyData.h"

namespace orvo {

class CurrencySpentEvent;
class IsCurrencyEnoughEvent;

class CurrencyPanelHandler : public engine::Component {
public:
    static constexpr float COUNT_SECONDS = 1;
    // The burst every flying change makes.
    static constexpr float FLOW_SECONDS = 0.7f;
    static constexpr float FLOW_START_SCALE = 1.2f;
    static constexpr float FLOW_SPREAD = 0.05f;
    static constexpr int FLOW_COUNT = 10;

    // Layout data.
    std::shared_ptr<CurrencyData> currencyData;
    engine::Ref<engine::ui::Text> currencyText;
    // The icon, and where the flying icons land.
    engine::Ref<engine::ui::Image> currencyImage;

    double ShownCurrency() const { return shownCurrency; }
    double AnimatingCurrency() const { return animatingCurrency; }
    bool IsCounting() const { return currentRoutine.IsRunning(); }
    bool IsInitialized() const { return isInitialized; }

    // The text the panel shows for an amount of its currency.
    std::string FormatCurrency(double currency) const;
    void OnCurrencyUpdate(double currency);
    void OnVisibleCurrencyUpdate(double change, bool isInstant);
    void OnCurrencyUpdateFlow(double change, glm::vec3 from, const CurrencyData::Completion& onComplete);
    // The icons of a change have arrived: every panel of the currency counts it.
    void OnReach(std::optional<double> amount);

    void OnCurrencySpent(const CurrencySpentEvent& e);
    void OnIsCurrencyEnough(const IsCurrencyEnoughEvent& e);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CountRoutine(double change);
    // Ends a count at once with its whole change shown.
    void SettleCount();

    engine::RoutineHandle currentRoutine;
    // A count has started and not yet been settled (its routine may have been stopped with the
    // object before this panel heard of it).
    bool isCounting = false;
    double shownCurrency = 0;
    double animatingCurrency = 0;
    bool isInitialized = false;
    // The currency the callbacks were added to, so they come off the same lists if the data is
    // swapped while enabled.
    std::shared_ptr<CurrencyData> subscribed;
};

}  // namespace orvo
