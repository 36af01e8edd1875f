// The currency counter: its text, its count and its answers to the spend and price events.
#include "framework/currency/CurrencyPanelHandler.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/DoubleExtentions.h"
#include "framework/core/EventManager.h"
#include "framework/core/FloatExtentions.h"
#include "framework/currency/CurrencyParticleFlow.h"
#include "framework/currency/CurrencySpentEvent.h"
#include "framework/currency/IsCurrencyEnoughEvent.h"

namespace orvo {
namespace {

// Keeps a panel's text in step with its currency in two parts: shownCurrency is the amount already
// settled, and animatingCurrency is the change a running count is adding to it. OnEnable takes the
// stored amount and joins the currency's callback lists. A flying change goes through
// OnCurrencyUpdateFlow, whose arrival action raises the visible list, and that leads to
// OnVisibleCurrencyUpdate, which counts the change or shows it at once. OnDisable leaves the lists
// first and then settles a count that is still open.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// The listeners of a change whose icons have arrived.
void Reach(CurrencyData& data, std::optional<double> amount) {
    // An empty amount raises nothing; false asks the panels to count the change.
    if (amount) data.OnVisibleCurrencyUpdate.Invoke(*amount, false);
}

}  // namespace

// Abbreviation wins over grouping, so WillFormat matters only when WillAbbrivate is off. The blank
// test comes before the special format, so a blank amount in "{0} coins" becomes "0 coins".
std::string CurrencyPanelHandler::FormatCurrency(double currency) const {
    if (!currencyData) return DoubleExtentions::ToN0(currency);
    std::string text = currencyData->WillAbbrivate() ? DoubleExtentions::AbbrivateNum(currency)
                       : currencyData->WillFormat()  ? DoubleExtentions::ToN0(currency)
                                                     : DoubleExtentions::ToDigits(currency);
    if (IsBlank(text)) text = "0";
    const std::string& special = currencyData->SpecialFormat();
    if (IsBlank(special)) return text;
    // The format is data read at run time, so a mistake in it, such as "{1} coins" with only one
    // argument given, throws here. The panel then shows the bare amount.
    try {
        return fmt::format(fmt::runtime(special), text);
    } catch (const fmt::format_error& error) {
        engine::Log::Warning("Currency {0}: the special format \"{1}\" is not a format for one amount ({2}).",
                             currencyData->Key(), special, error.what());
        return text;
    }
}

void CurrencyPanelHandler::OnCurrencyUpdate(double currency) {
    if (engine::ui::Text* text = currencyText.Get()) text->SetText(FormatCurrency(currency));
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double change, bool isInstant) {
    const bool isActive = sceneObject().activeInHierarchy();
    // A change that interrupts a count first books the old one in full. With 100 shown and +50
    // half counted, a new +25 moves the base to 150 and counts from there to 175.
    if (isCounting) {
        StopRoutine(currentRoutine);
        shownCurrency += animatingCurrency;
        isCounting = false;
    }
    animatingCurrency = change;
    if (isActive && !isInstant) {
        isCounting = true;
        currentRoutine = StartRoutine(CountRoutine(change));
    } else {
        OnCurrencyUpdate(shownCurrency + change);
        shownCurrency += change;
    }
}

// Moves only the text while it runs: shownCurrency keeps the old amount until the loop ends, so
// whoever stops the routine must add animatingCurrency itself.
engine::Routine CurrencyPanelHandler::CountRoutine(double change) {
    const double from = shownCurrency;
    const double to = from + change;
    float elapsed = 0;
    while (elapsed < COUNT_SECONDS) {
        elapsed += engine::Time::deltaTime();
        OnCurrencyUpdate(FloatExtentions::Lerp(elapsed / COUNT_SECONDS, from, to));
        co_await engine::NextFrame{};
    }
    // The last step of the loop rarely lands exactly on the end, so the settled sum is written
    // once more. animatingCurrency still equals change here, because a newer change stops this
    // routine before replacing it.
    shownCurrency += animatingCurrency;
    OnCurrencyUpdate(shownCurrency);
    isCounting = false;
    animatingCurrency = 0;
}

void CurrencyPanelHandler::SettleCount() {
    // After an instant change animatingCurrency still holds an amount that shownCurrency already
    // includes; without this test it would be added twice.
    if (!isCounting) return;
    StopRoutine(currentRoutine);
    isCounting = false;
    shownCurrency += animatingCurrency;
    animatingCurrency = 0;
}

void CurrencyPanelHandler::OnCurrencyUpdateFlow(double change, glm::vec3 from,
                                                const CurrencyData::Completion& onComplete) {
    // The flight can outlast the panel, so the arrival action holds the currency and its own copy
    // of onComplete, and never this. The caller's action runs before the panels start counting.
    std::shared_ptr<CurrencyData> data = currencyData;
    CurrencyParticleFlow::Arrival arrival = [onComplete, data](std::optional<double> amount) {
        if (onComplete) onComplete();
        if (data) Reach(*data, amount);
    };
    engine::ui::Image* image = currencyImage.Get();
    // With no icon to fly to, the change arrives at once, so it is still counted and onComplete
    // still runs.
    if (!image || !data) {
        arrival(change);
        return;
    }
    CurrencyParticleFlow(FLOW_SECONDS, FLOW_START_SCALE, FLOW_SPREAD, FLOW_COUNT, change)
        .MoveFromTo(data->IconSprite(), from, *image->rectTransform(), transform(), std::move(arrival));
}

void CurrencyPanelHandler::OnReach(std::optional<double> amount) {
    if (currencyData) Reach(*currencyData, amount);
}

void CurrencyPanelHandler::OnCurrencySpent(const CurrencySpentEvent& e) {
    if (currencyData) currencyData->SetCurrency(currencyData->Currency() - e.Amount(), false);
}

// Compares with the stored amount, not the shown one, so a running count does not affect the
// answer. A price equal to the amount is affordable.
void CurrencyPanelHandler::OnIsCurrencyEnough(const IsCurrencyEnoughEvent& e) {
    if (!currencyData) return;
    const IsCurrencyEnoughEvent::Action& answer =
        currencyData->Currency() >= e.Price() ? e.HaveEnoughCallback() : e.NotHaveEnoughCallback();
    if (answer) answer();
}

void CurrencyPanelHandler::OnEnable() {
    isInitialized = true;
    // Registered before the check for data, because OnDisable unregisters both handlers whether or
    // not there was a currency.
    EventManager::RegisterHandler<&CurrencyPanelHandler::OnCurrencySpent>(this);
    EventManager::RegisterHandler<&CurrencyPanelHandler::OnIsCurrencyEnough>(this);
    if (!currencyData) {
        engine::Log::Warning("CurrencyPanelHandler on {0} has no currencyData to show.", sceneObject().name());
        return;
    }
    subscribed = currencyData;
    // Starts from the stored amount, so changes made while the panel was disabled appear without a
    // count.
    shownCurrency = currencyData->Currency();
    OnCurrencyUpdate(shownCurrency);
    currencyData->OnVisibleCurrencyUpdate.AddListener(this, &CurrencyPanelHandler::OnVisibleCurrencyUpdate);
    if (engine::ui::Image* image = currencyImage.Get(); image && !currencyData->IconSprite().empty())
        image->SetSprite(currencyData->IconSprite());
    // Read only on enabling: a flag changed later takes effect the next time the panel is enabled.
    if (currencyData->WillTrackFlow())
        currencyData->OnCurrencyUpdateFlow.AddListener(this, &CurrencyPanelHandler::OnCurrencyUpdateFlow);
}

void CurrencyPanelHandler::OnDisable() {
    if (subscribed) {
        subscribed->OnVisibleCurrencyUpdate.RemoveListener(this, &CurrencyPanelHandler::OnVisibleCurrencyUpdate);
        subscribed->OnCurrencyUpdateFlow.RemoveListener(this, &CurrencyPanelHandler::OnCurrencyUpdateFlow);
        subscribed.reset();
    }
    SettleCount();
    EventManager::UnregisterHandler<&CurrencyPanelHandler::OnCurrencySpent>(this);
    EventManager::UnregisterHandler<&CurrencyPanelHandler::OnIsCurrencyEnough>(this);
}

void CurrencyPanelHandler::OnDestroy() { EventManager::ReportHandlersOf(this); }

}  // namespace orvo
