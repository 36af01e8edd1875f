// The end card: a page element over the canvas, made once the last level's won window shows.
#include "PlayableEndCard.h"

#include <emscripten/emscripten.h>

#include <stdexcept>

#include <fmt/format.h>

#include "backends/web/WebPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenableUrl.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Find.h"
#include "framework/core/EventManager.h"
#include "framework/levels/GameWonEvent.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/windows/WindowSystem.h"

namespace house::web {
namespace {

// The EM_JS bodies are JavaScript, which the C++ formatter must leave alone.
// clang-format off
// The card covers the whole page, so no touch reaches the game under it.
EM_JS(void, ShowCard, (const char* title, const char* text, const char* button, void* card), {
    var style = document.createElement('style');
    style.textContent =
        '#house-end-card{position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
        'background:rgba(32,36,44,0.82);font-family:sans-serif;z-index:10;touch-action:none}' +
        '#house-end-card>div{background:#fbf7ee;border-radius:18px;padding:28px 24px;width:min(78vw,320px);' +
        'text-align:center;box-shadow:0 8px 30px rgba(0,0,0,0.35)}' +
        '#house-end-card h1{margin:0 0 8px;font-size:28px;color:#8e4a3a}' +
        '#house-end-card p{margin:0 0 22px;font-size:17px;color:#3b3b3b}' +
        '#house-install{font-size:20px;font-weight:bold;color:#fff;background:#4f8f45;border:0;border-radius:28px;' +
        'padding:14px 44px;cursor:pointer}';
    document.head.appendChild(style);
    var overlay = document.createElement('div');
    overlay.id = 'house-end-card';
    var box = document.createElement('div');
    var heading = document.createElement('h1');
    heading.textContent = UTF8ToString(title);
    var line = document.createElement('p');
    line.textContent = UTF8ToString(text);
    var install = document.createElement('button');
    install.id = 'house-install';
    install.textContent = UTF8ToString(button);
    install.addEventListener('click', function() { Module['_house_playable_install'](card); });
    box.appendChild(heading);
    box.appendChild(line);
    box.appendChild(install);
    overlay.appendChild(box);
    document.body.appendChild(overlay);
});

// An ad container (MRAID) opens the store itself; a plain page opens it in a new tab.
EM_JS(void, OpenStorePage, (const char* address), {
    var url = UTF8ToString(address);
    if (typeof mraid !== 'undefined' && typeof mraid.open === 'function') mraid.open(url);
    else window.open(url, '_blank', 'noopener,noreferrer');
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void house_playable_install(PlayableEndCard* card) { card->Install(); }

PlayableEndCard::PlayableEndCard(engine::WebPlatform& platform, int levelCount, std::string storeUrl)
    : _platform(platform), _levelCount(levelCount), _storeUrl(std::move(storeUrl)) {
    if (!engine::IsOpenableUrl(_storeUrl))
        throw std::invalid_argument("The store address '" + _storeUrl + "' is not an http or https page.");
}

PlayableEndCard::~PlayableEndCard() {
    if (!_listening) return;
    engine::Context::Scope scope(_platform.context());
    orvo::EventManager::UnregisterHandler<&PlayableEndCard::OnGameWon>(this);
}

void PlayableEndCard::Listen() {
    orvo::EventManager::RegisterHandler<&PlayableEndCard::OnGameWon>(this);
    _listening = true;
}

void PlayableEndCard::OnGameWon(const orvo::GameWonEvent&) {
    if (!_shown) engine::SharedRoutines::Start(ShowAfterWonWindow());
}

engine::Routine PlayableEndCard::ShowAfterWonWindow() {
    // The level system counts the win while the event is delivered; by the time the won window
    // is up, the shown number is the next level's.
    co_await engine::Until{[] {
        auto* windows = engine::FindObjectOfType<orvo::WindowSystem>();
        const orvo::GameWonWindow* won = windows ? windows->Get<orvo::GameWonWindow>() : nullptr;
        return won && won->IsVisible();
    }};
    auto* levels = engine::FindObjectOfType<orvo::LevelSystem>();
    if (_shown || !levels || levels->HighestLevelNumber() <= _levelCount) co_return;
    _shown = true;
    const std::string title = engine::Application::productName();
    const std::string text = fmt::format("You built {} houses. Build many more in the full game!", _levelCount);
    ShowCard(title.c_str(), text.c_str(), "Install", this);
    engine::Log::Info("The playable ended after {} levels; the end card shows.", _levelCount);
}

void PlayableEndCard::Install() { OpenStorePage(_storeUrl.c_str()); }

}  // namespace house::web
