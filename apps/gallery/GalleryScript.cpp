// The showcase's steps and their timing.
#include "GalleryScript.h"

#include "GalleryLayout.h"
#include "framework/core/Orvo.h"
#include "framework/currency/CurrencySpentEvent.h"
#include "framework/currency/IsCurrencyEnoughEvent.h"
#include "framework/feedback/EmojiFeedback.h"
#include "framework/feedback/FeedbackSystem.h"
#include "framework/feedback/IFeedbackExtentions.h"
#include "framework/feedback/TextFeedback.h"
#include "framework/ui/ToastMessageWindow.h"
#include "framework/windows/IWindowExtentions.h"
#include "framework/windows/WindowSystem.h"

namespace gallery {
namespace {

constexpr std::string_view kNames[] = {"coins", "counting", "counted", "bubbles", "toast"};

// Into the flight: the coins have scattered and are gathering on the panel (0.3 s to 0.7 s).
constexpr float kIntoFlight = 0.45f;
// The flight's end, and half of the one-second count after it.
constexpr float kIntoCount = 0.7f - kIntoFlight + 0.5f;
constexpr float kCountEnded = 0.7f;
// The bubbles have grown (0.25 s) and not yet faded much.
constexpr float kIntoBubbles = 0.35f;
// The message is up and has nearly risen to its place (it fades at 1.3 s).
constexpr float kIntoToast = 1.1f;

constexpr const char* kWords[] = {"Great!", "+250", "Lucky!"};

}  // namespace

std::string_view GalleryMomentName(GalleryMoment moment) { return kNames[static_cast<int>(moment)]; }

std::optional<GalleryMoment> GalleryMomentNamed(std::string_view name) {
    for (GalleryMoment moment : ALL_MOMENTS)
        if (GalleryMomentName(moment) == name) return moment;
    return std::nullopt;
}

void GalleryScript::OnStart() { StartRoutine(Run()); }

void GalleryScript::Moment(GalleryMoment moment) {
    if (onMoment) onMoment(moment);
}

void GalleryScript::ShowBubbles(int round) {
    using F = orvo::IFeedbackExtentions;
    auto* feedback = orvo::Orvo::GetSystem<orvo::FeedbackSystem>();
    if (engine::ui::RectTransform* spot = scene.textSpot.Get()) {
        // guide: bubble
        auto* text = F::SetScale(F::SetAppearPosition(feedback->Create<orvo::TextFeedback>(), *spot), 1.2f);
        if (text) text->SetText(kWords[round % 3]);
        orvo::Show(text);  // back in its pool by itself when it has faded
        // guide: end bubble
    }
    for (int i = 0; i < 3; ++i)
        if (engine::ui::RectTransform* spot = scene.emojiSpots[i].Get()) {
            // Every face in turn, three a round.
            const auto type = static_cast<orvo::EmojiType>(1 + (round * 3 + i) % (orvo::EMOJI_TYPE_COUNT - 1));
            auto* emoji = F::SetAppearPosition(feedback->Create<orvo::EmojiFeedback>(), *spot);
            if (emoji) emoji->SetEmojiType(type);
            orvo::Show(emoji);
        }
}

void GalleryScript::ShowToast(const char* message) {
    auto* toast = orvo::Orvo::GetSystem<orvo::WindowSystem>()->ForceGet<orvo::ToastMessageWindow>();
    orvo::Show(toast);
    if (toast) toast->ShowPanel(message);
}

engine::Routine GalleryScript::Run() {
    int round = 0;
    do {
        if (scene.coins) scene.coins->SetCurrency(START_AMOUNT, true);
        co_await engine::Seconds{0.5f};

        // guide: earn
        if (scene.coins) scene.coins->AddCurrency(REWARD, GalleryLayout::CHEST);
        // guide: end earn
        co_await engine::Seconds{kIntoFlight};
        Moment(GalleryMoment::Coins);
        co_await engine::Seconds{kIntoCount};
        Moment(GalleryMoment::Counting);
        co_await engine::Seconds{kCountEnded};
        Moment(GalleryMoment::Counted);

        ShowBubbles(round);
        co_await engine::Seconds{kIntoBubbles};
        Moment(GalleryMoment::Bubbles);
        co_await engine::Seconds{1.0f};

        ShowToast("+250 coins from the chest");
        co_await engine::Seconds{kIntoToast};
        Moment(GalleryMoment::Toast);
        co_await engine::Seconds{0.7f};

        // guide: spend
        // Ask before paying, as a shop would.
        bool affordable = false;
        orvo::IsCurrencyEnoughEvent::Create(
            PRICE, [&affordable] { affordable = true; }, nullptr)
            .Send();
        if (affordable) orvo::CurrencySpentEvent::Create(PRICE).Send();
        // guide: end spend
        co_await engine::Seconds{1.5f};
        ++round;
    } while (repeat);
    _done = true;
}

}  // namespace gallery
