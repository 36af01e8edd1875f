// The game's standing as JSON for the page.
#include "WebStatus.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "backends/web/WebPlatform.h"
#include "engine/core/Application.h"
#include "engine/input/Gestures.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/gamestates/GameFailedState.h"
#include "framework/gamestates/GamePausedState.h"
#include "framework/gamestates/GamePlayingState.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/gamestates/GameWonState.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/windows/WindowSystem.h"
#include "game/assembly/AutoPlayer.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/LevelSolver.h"
#include "game/house/RoomManager.h"
#include "game/house/RoomSlider.h"

namespace house::web {
namespace {

const char* StateName(orvo::BaseGameState* state) {
    if (dynamic_cast<orvo::GameReadyState*>(state)) return "ready";
    if (dynamic_cast<orvo::GamePlayingState*>(state)) return "playing";
    if (dynamic_cast<orvo::GamePausedState*>(state)) return "paused";
    if (dynamic_cast<orvo::GameWonState*>(state)) return "won";
    if (dynamic_cast<orvo::GameFailedState*>(state)) return "failed";
    return "initial";
}

// A point of the screen in device pixels (origin bottom left) as CSS pixels of the canvas.
nlohmann::json ToCss(const engine::WebPlatform& platform, glm::vec2 pixel) {
    const auto toCss = static_cast<float>(platform.CssPerPixel());
    const auto height = static_cast<float>(engine::Application::screenHeight());
    return nlohmann::json::array({pixel.x * toCss, (height - pixel.y) * toCss});
}

// The taps a room in the tray still needs to stand turned as the solution has it: every tap is a
// quarter turn from the template's orientation.
int TurnsLeft(const Room& room, int turns) {
    const int done = static_cast<int>(std::lround(room.CurrentRotation().y / 90.0f));
    return ((turns - done) % 4 + 4) % 4;
}

std::optional<nlohmann::json> DescribeDrag(const GameContent& content, const engine::WebPlatform& platform) {
    const RoomSlider* tray = engine::FindObjectOfType<RoomSlider>();
    const RoomManager* manager = tray ? tray->RoomManager() : nullptr;
    auto* levels = engine::FindObjectOfType<orvo::LevelSystem>();
    if (!manager || !manager->IsRoomListMade() || !levels) return std::nullopt;
    const int index = levels->CurrentLevelNumber();
    if (index < 0 || index >= static_cast<int>(content.levels.size())) return std::nullopt;
    std::optional<LevelPuzzle> puzzle;
    try {
        puzzle.emplace(content, index);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const SolveResult solution = LevelSolver(*puzzle).Solve();
    const auto& rooms = manager->RoomList();
    if (!solution.solved || rooms.size() != puzzle->Tray().size()) return std::nullopt;
    auto css = [&](glm::vec2 pixel) { return ToCss(platform, pixel); };
    // A finger still on the screen may hold a room over its place: the page can ask between the
    // lift and the frame that drops the room, and a way read then starts on the board, picking the
    // room up again. No way until every finger is off.
    const auto& fingers = engine::Gestures::fingers();
    if (std::any_of(fingers.begin(), fingers.end(), [](const engine::Finger& f) { return !f.up; })) return std::nullopt;
    // A room still turning or gliding (the tray closing up after a drop) is not where the way
    // would start: no way until every room is at rest.
    for (const auto& ref : rooms)
        if (const Room* room = ref.Get(); room && (room->RotateTween().IsActive() || room->MovementTween().IsActive()))
            return std::nullopt;
    for (const SolutionStep& step : solution.steps) {
        const auto& slots = puzzle->Tray();
        const auto slot =
            std::find_if(slots.begin(), slots.end(), [&](const TrayRoom& t) { return t.trayIndex == step.trayIndex; });
        const Room* room = slot == slots.end() ? nullptr : rooms[static_cast<size_t>(slot - slots.begin())].Get();
        if (!room || room->Completed() || !tray->Contains(room)) continue;
        const std::optional<DragPath> path = AutoPlayer::PlanDrag(*room, step);
        if (!path) return std::nullopt;
        const nlohmann::json drag = {{"room", step.room},
                                     {"turns", TurnsLeft(*room, step.placement.turns)},
                                     {"start", css(path->start)},
                                     {"lifted", css(path->lifted)},
                                     {"target", css(path->target)}};
        return drag;
    }
    return std::nullopt;
}

// The middle of the won window's next button while it can be pressed, nothing covering it.
std::optional<nlohmann::json> DescribeNext(const engine::WebPlatform& platform) {
    auto* windows = engine::FindObjectOfType<orvo::WindowSystem>();
    const orvo::GameWonWindow* won = windows ? windows->Get<orvo::GameWonWindow>() : nullptr;
    engine::ui::Button* button = won && won->IsVisible() ? won->_NextButtonImage.Get() : nullptr;
    if (!button || !button->IsInteractable()) return std::nullopt;
    engine::ui::RectTransform& rect = engine::ui::RectOf(button->sceneObject());
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Enclosing(rect);
    if (!canvas) return std::nullopt;
    std::array<glm::vec3, 4> corners{};
    rect.GetWorldCorners(corners);
    const glm::vec2 middle = glm::vec2(canvas->WorldToScreenPoint((corners[0] + corners[2]) / 2.0f));
    const engine::ui::RaycastResult hit = engine::ui::EventSystem::Raycast(middle);
    if (!hit.graphic || !hit.graphic->transform().IsChildOf(button->sceneObject().transform())) return std::nullopt;
    return ToCss(platform, middle);
}

}  // namespace

// The JSON text stays valid until the next call from the page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* house_web_status(WebStatus* status) { return status->Text(); }

WebStatus::WebStatus(engine::WebPlatform& platform, std::shared_ptr<const GameContent> content)
    : _platform(platform), _content(std::move(content)) {}

void WebStatus::Publish() {
    // The braces hold JavaScript, which the C++ formatter must leave alone.
    // clang-format off
    EM_ASM({ Module['houseStatus'] = function() { return JSON.parse(UTF8ToString(Module['_house_web_status']($0))); }; },
           this);
    // clang-format on
}

const char* WebStatus::Text() {
    _text = Describe();
    return _text.c_str();
}

std::string WebStatus::Describe() const {
    engine::Context::Scope scope(_platform.context());
    nlohmann::json out;
    auto* levels = engine::FindObjectOfType<orvo::LevelSystem>();
    auto* states = engine::FindObjectOfType<orvo::GameStateSystem>();
    out["index"] = levels ? levels->CurrentLevelNumber() : -1;
    out["level"] = levels ? levels->HighestLevelNumber() : 0;
    out["state"] = states ? StateName(states->CurrentGameState()) : "initial";
    out["drag"] = nullptr;
    out["next"] = nullptr;
    if (levels && states && (out["state"] == "ready" || out["state"] == "playing")) {
        if (std::optional<nlohmann::json> drag = DescribeDrag(*_content, _platform)) out["drag"] = std::move(*drag);
    }
    if (out["state"] == "won") {
        if (std::optional<nlohmann::json> next = DescribeNext(_platform)) out["next"] = std::move(*next);
    }
    return out.dump();
}

}  // namespace house::web
