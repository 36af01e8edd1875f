// Checks the pictures the game wrote in its window while the bot played level 1:
//
//   house_picture_check --content DIR [--insets TOP,BOTTOM,LEFT,RIGHT] [--loading L.png]
//                       [--tray T.png] [--held H.png] [--playing P.png] [--toast S.png] [--won W.png]
//                       [--slide H.png]
//
// Each picture given is checked, at whatever size it was taken. The screens' parts (the level
// panel, the toast, the result card and button) are looked for where the game's layout puts them
// inside the safe area the insets leave (game/screens/ScreenLayout.h), and nothing of them may show
// in the insets.
//
// Where the board, the hall, the tray, the held room, the roof and the trees stand on the screen
// comes from the content (the level's camera and the house's closing view, fitted to the picture's
// screen as the game fits them, and the level checker's solution), not from the game's scene; what
// each place must show is a kind of colour that survives the lighting (the content's colours by
// tint, gray for the held room). The board and the held room must stand clear of the cards over
// them and of the tray's band, the finished house clear of the won card and its next button.
// Prints one line per check and exits with the number of failures (1 when it cannot start).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/Picture.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/assembly/HouseBuilder.h"
#include "game/assembly/LevelScene.h"
#include "game/content/ContentLoader.h"
#include "game/content/Geometry.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/LevelSolver.h"
#include "game/content/Placement.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTemplates.h"

namespace {

using engine::sdl::Look;
using engine::sdl::Picture;

constexpr int kLevel = 1;

int failures = 0;

void Report(bool ok, const std::string& what) {
    std::fprintf(ok ? stdout : stderr, "check: %s: %s\n", what.c_str(), ok ? "ok" : "WRONG");
    if (!ok) ++failures;
}

glm::vec3 Rgb(engine::Color c) { return {c.r, c.g, c.b}; }

// A camera as the game places one: orthographic, at a fitted placement.
engine::Camera* MakeCamera(const house::ViewPlacement& view) {
    engine::SceneObject* object = engine::SceneObject::Create("Camera");
    object->transform().SetPosition(view.position);
    object->transform().SetRotation(view.rotation);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(view.orthoSize);
    camera->SetClipPlanes(0.3f, 200);
    return camera;
}

// A screen rectangle, pixels from the bottom-left.
struct Box {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    Box Shrunk(float share) const {
        const glm::vec2 d = (max - min) * share;
        return {min + d, max - d};
    }
    std::pair<glm::vec2, glm::vec2> Pair() const { return {min, max}; }
    std::string Text() const {
        char text[96];
        std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", min.x, min.y, max.x, max.y);
        return text;
    }
};

glm::vec2 Screen(const engine::Camera& camera, glm::vec3 world) { return glm::vec2(camera.WorldToScreenPoint(world)); }

// The screen rectangle around a set of board cells at floor height y, shrunk by `inset` cells.
std::pair<glm::vec2, glm::vec2> CellsRect(const engine::Camera& camera, const std::vector<house::CellPos>& cells,
                                          float y, float inset) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (house::CellPos cell : cells)
        for (float dx : {-0.5f + inset, 0.5f - inset})
            for (float dz : {-0.5f + inset, 0.5f - inset}) {
                const glm::vec3 world = house::CellToWorld(cell) + glm::vec3(dx, y, dz);
                const glm::vec2 at = Screen(camera, world);
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
    return {low, high};
}

std::optional<Picture> Load(const std::string& file) {
    try {
        Picture picture = Picture::Load(file);
        Report(!picture.LooksBlank(),
               file + " is a drawn picture (" + std::to_string(picture.DistinctColours()) + " colours)");
        return picture;
    } catch (const engine::sdl::PictureError& e) {
        Report(false, e.what());
        return std::nullopt;
    }
}

void CheckShare(const Picture& picture, const char* what, std::pair<glm::vec2, glm::vec2> rect, Look look,
                glm::vec3 expected, float atLeast, float atMost = 1) {
    const float share = picture.ShareLooking(rect.first, rect.second, look, expected);
    char text[256];
    std::snprintf(text, sizeof text, "%s: %.0f%% of (%.0f, %.0f)-(%.0f, %.0f)", what, share * 100, rect.first.x,
                  rect.first.y, rect.second.x, rect.second.y);
    Report(share >= atLeast && share <= atMost, text);
}

// Like CheckShare, for a colour drawn see-through over the game: near it within `tolerance`.
void CheckNear(const Picture& picture, const char* what, std::pair<glm::vec2, glm::vec2> rect, glm::vec3 colour,
               float tolerance, float atLeast, float atMost = 1) {
    const float share = picture.ShareNear(rect.first, rect.second, colour, tolerance);
    char text[256];
    std::snprintf(text, sizeof text, "%s: %.0f%% of (%.0f, %.0f)-(%.0f, %.0f)", what, share * 100, rect.first.x,
                  rect.first.y, rect.second.x, rect.second.y);
    Report(share >= atLeast && share <= atMost, text);
}

// The safe area the insets leave on a picture, and the layout's scale there.
struct SafeScreen {
    float w = 0, h = 0;
    float top = 0, bottom = 0, left = 0, right = 0;  // the insets in pixels
    float scale = 1;
    float safeTop() const { return h - top; }
    glm::vec2 Middle() const { return {(left + w - right) / 2, (bottom + h - top) / 2}; }
    glm::vec2 Size() const { return {w, h}; }
    engine::Rect Safe() const { return {left, bottom, w - left - right, h - top - bottom}; }
};

SafeScreen ScreenOf(const Picture& picture, const std::string& insets) {
    SafeScreen screen;
    screen.w = static_cast<float>(picture.width());
    screen.h = static_cast<float>(picture.height());
    if (!insets.empty())
        std::sscanf(insets.c_str(), "%f,%f,%f,%f", &screen.top, &screen.bottom, &screen.left, &screen.right);
    screen.scale = house::ScreenLayout::Scale({screen.w, screen.h});
    return screen;
}

// A rectangle of `size` reference units about a centre, shrunk by `inset` of its size at each side.
std::pair<glm::vec2, glm::vec2> Around(glm::vec2 centre, glm::vec2 size, float scale, float inset = 0.2f) {
    const glm::vec2 half = size * scale * (0.5f - inset);
    return {centre - half, centre + half};
}

// The top and bottom insets show none of the colour; the safe area just inside them may.
void CheckInsets(const Picture& picture, const SafeScreen& screen, const char* what, glm::vec3 colour) {
    if (screen.top >= 1)
        CheckNear(picture, (std::string(what) + " stays out of the top inset").c_str(),
                  {{0, screen.h - screen.top}, {screen.w, screen.h}}, colour, 0.08f, 0, 0.005f);
    if (screen.bottom >= 1)
        CheckNear(picture, (std::string(what) + " stays out of the bottom inset").c_str(),
                  {{0, 0}, {screen.w, screen.bottom}}, colour, 0.08f, 0, 0.005f);
}

using L = house::ScreenLayout;

void CheckLoading(const Picture& loading, const SafeScreen& screen) {
    CheckShare(loading, "loading: the opening loader covers the screen", {{0, 0}, {screen.w, screen.h}}, Look::Exact,
               Rgb(L::LoaderSky), 0.6f);
    const glm::vec2 bar = screen.Middle() - glm::vec2(0, L::LoaderBarBelowMiddle * screen.scale);
    const float half = L::LoaderBarSize.x * screen.scale / 2;
    // Not yet full: the bare track at its right end. A quick start fills it from empty in one go,
    // so whether it has begun depends on the machine's speed.
    const glm::vec2 end(bar.x + half - 14 * screen.scale, bar.y);
    CheckShare(loading, "loading: the bar is not full", {end - glm::vec2(2), end + glm::vec2(2)}, Look::Exact,
               {1, 1, 1}, 0, 0.1f);
}

void CheckPlaying(const Picture& playing, const SafeScreen& screen) {
    const glm::vec2 panel(screen.w / 2, screen.safeTop() - L::LevelPanelTop * screen.scale);
    const glm::vec2 track = panel;
    CheckNear(playing, "playing: the level panel stands at the top of the safe area",
              Around(track + glm::vec2(0, 18 * screen.scale), {L::LevelPanelSize.x - 140, 8}, screen.scale, 0.1f),
              Rgb(L::Bar), 0.12f, 0.6f);
    const glm::vec2 here(panel.x - (L::LevelPanelSize.x / 2 - 32) * screen.scale, panel.y);
    CheckNear(playing, "playing: this level's number on a white disc", Around(here, {44, 44}, screen.scale), {1, 1, 1},
              0.05f, 0.4f, 0.97f);
    const glm::vec2 restart(screen.w - screen.right - L::RestartButtonInset.x * screen.scale,
                            screen.safeTop() - L::RestartButtonInset.y * screen.scale);
    CheckNear(playing, "playing: the restart button in the corner",
              Around(restart + glm::vec2(0, 22 * screen.scale), {20, 6}, screen.scale, 0.1f), Rgb(L::Bar), 0.12f, 0.6f);
    CheckInsets(playing, screen, "playing: the level panel", Rgb(L::Bar));
}

void CheckToast(const Picture& toast, const SafeScreen& screen) {
    const glm::vec2 at(screen.w / 2, screen.bottom + L::ToastBottom * screen.scale);
    // Risen most of the way: its middle is within 60 units below its place.
    const auto rect = std::make_pair(glm::vec2(at.x - 180 * screen.scale, at.y - 60 * screen.scale),
                                     glm::vec2(at.x + 180 * screen.scale, at.y + 10 * screen.scale));
    CheckNear(toast, "toast: the message's dark panel", rect, Rgb(L::ToastPanel), 0.12f, 0.3f);
    CheckNear(toast, "toast: its words", rect, {1, 1, 1}, 0.1f, 0.008f, 0.5f);
    CheckInsets(toast, screen, "toast: the message", Rgb(L::ToastPanel));
}

// The won window over the finished house: its card, its button, confetti of several colours.
void CheckWonWindow(const Picture& won, const SafeScreen& screen) {
    const glm::vec2 card(screen.w / 2, screen.safeTop() - (L::ResultCardTop + L::ResultCardSize.y / 2) * screen.scale);
    CheckShare(won, "won: the card hangs from the top of the safe area", Around(card, L::ResultCardSize, screen.scale),
               Look::Exact, {1, 1, 1}, 0.5f);
    const glm::vec2 next(screen.w / 2 - 100 * screen.scale, screen.bottom + L::ResultButtonBottom * screen.scale);
    CheckShare(won, "won: the next button stands on the bottom of the safe area",
               {next - glm::vec2(6 * screen.scale), next + glm::vec2(6 * screen.scale)}, Look::Green, {}, 0.9f);
    CheckInsets(won, screen, "won: the card", Rgb(L::Card));
    CheckInsets(won, screen, "won: the next button", Rgb(L::Go));
    int colours = 0;
    const engine::ParticleEmission confetti = house::ScreenTemplates::Confetti().emission;
    for (const engine::Color& c : confetti.colors)
        colours += won.ShareNear({0, 0}, {screen.w, screen.h}, {c.r, c.g, c.b}, 0.03f) > 0.0005f;
    Report(colours >= 2, "won: confetti of " + std::to_string(colours) + " of the " +
                             std::to_string(confetti.colors.size()) + " colours falls");
}

// A hand tutorial's hand is drawn: its nail's colour, which nothing else of the game has.
void CheckHand(const Picture& picture, const SafeScreen& screen, const char* what) {
    CheckNear(picture, what, {{0, 0}, {screen.w, screen.h}}, {1.0f, 0.9f, 0.86f}, 0.03f, 0.00005f, 0.01f);
}

// The screen rectangle of a world box's eight corners.
Box WorldBox(const engine::Camera& camera, glm::vec3 low, glm::vec3 high) {
    Box box;
    for (int corner = 0; corner < 8; ++corner)
        box.Add(Screen(camera,
                       {(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z}));
    return box;
}

Box BoardBox(const engine::Camera& camera, const house::HouseLayout& house) {
    return WorldBox(camera, {-0.5f, 0, -0.5f},
                    {static_cast<float>(house.width) - 0.5f, 0.2f, static_cast<float>(house.height) - 0.5f});
}

// A card centred across the screen, hanging `top` below the safe area's top, in reference units.
Box HangingCard(const SafeScreen& screen, float top, glm::vec2 size) {
    const glm::vec2 half = size * screen.scale / 2.0f;
    const glm::vec2 centre(screen.w / 2, screen.safeTop() - (top + size.y / 2) * screen.scale);
    return {centre - half, centre + half};
}

// The level's intro card before the first touch (level 1's teaches how to play).
Box IntroCard(const SafeScreen& screen) {
    return HangingCard(screen, house::LevelTuning::IntroCardTop,
                       {house::LevelTuning::IntroCardWidth, house::LevelTuning::IntroCardTeachHeight});
}

// The play window's parts over the top of the screen.
std::vector<std::pair<std::string, Box>> PlayCards(const SafeScreen& screen) {
    const glm::vec2 panel = L::LevelPanelSize;
    const Box levelPanel = HangingCard(screen, L::LevelPanelTop - panel.y / 2, panel);
    const glm::vec2 restart(screen.w - screen.right - L::RestartButtonInset.x * screen.scale,
                            screen.safeTop() - L::RestartButtonInset.y * screen.scale);
    const glm::vec2 half(L::RestartButtonSize * screen.scale / 2);
    return {{"the level panel", levelPanel}, {"the restart button", {restart - half, restart + half}}};
}

// Before the first touch: empty board cells, the hall in its colour.
void CheckBoardBeforeTouch(const Picture& tray, const engine::Camera& camera, const house::GameContent& content,
                           const house::HouseLayout& house) {
    std::vector<house::CellPos> taken;
    for (const house::HouseRoom& placed : house.rooms) {
        const house::PlacedShape shape = house::Place(*content.FindRoom(placed.room), placed.placement);
        taken.insert(taken.end(), shape.cells.begin(), shape.cells.end());
        if (placed.connected)
            CheckShare(tray, ("tray: the hall " + placed.room + " in its colour").c_str(),
                       CellsRect(camera, shape.cells, house::HouseLook::RoomFloorY, 0.1f), Look::Tint,
                       Rgb(content.FindRoom(placed.room)->colour), 0.2f);
    }
    for (int y = 0; y < house.height; ++y)
        for (int x = 0; x < house.width; ++x) {
            const house::CellPos cell{x, y};
            if (!house.HasCell(cell) || std::find(taken.begin(), taken.end(), cell) != taken.end()) continue;
            CheckShare(tray,
                       ("tray: board cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is a tile").c_str(),
                       CellsRect(camera, {cell}, 0, 0.2f), Look::Tint, Rgb(house::HouseLook::BoardTile), 0.9f);
        }
}

// Won, from the closing view fitted to the screen: the roof over the middle of the house, clear of
// the card and the next button, and grown trees.
void CheckClosingView(const Picture& won, const SafeScreen& screen, const house::ViewPlacement& view,
                      const house::HouseLayout& house) {
    engine::Application::Facts().screenWidth = won.width();
    engine::Application::Facts().screenHeight = won.height();
    const engine::Camera& closing = *MakeCamera(view);
    const glm::vec3 middle((static_cast<float>(house.width) - 1) / 2, house.roof.height - 0.3f,
                           (static_cast<float>(house.height) - 1) / 2 - 0.25f);
    const glm::vec2 roofAt = Screen(closing, middle);
    CheckShare(won, "won: the roof covers the house", {roofAt - glm::vec2(30), roofAt + glm::vec2(30)}, Look::Tint,
               Rgb(house.roof.colour), 0.6f);
    // The walls and the roof up to its ridge, in the middle, with the chimney.
    const float w = static_cast<float>(house.width), h = static_cast<float>(house.height);
    Box roof = WorldBox(closing, {-0.5f, 0, -0.5f}, {w - 0.5f, house.roof.height + 0.3f, (h - 1) / 2});
    const Box walls = WorldBox(closing, {-0.5f, 0, -0.5f}, {w - 0.5f, 1.2f, h - 0.5f});
    roof.Add(walls.min);
    roof.Add(walls.max);
    const Box card = HangingCard(screen, L::ResultCardTop, L::ResultCardSize);
    const glm::vec2 next(screen.w / 2, screen.bottom + L::ResultButtonBottom * screen.scale);
    const glm::vec2 half = L::ResultButtonSize * screen.scale / 2.0f;
    Report(!roof.Overlaps(card), "won: the house " + roof.Text() + " stays clear of the card " + card.Text());
    Report(!roof.Overlaps({next - half, next + half}), "won: the house stays clear of the next button");
    Report(roof.min.x >= 0 && roof.max.x <= screen.w && roof.min.y >= 0 && roof.max.y <= screen.h,
           "won: the house is on the screen");
    // A tree counts as grown when a third of a patch around its crown's middle is foliage: a
    // piece of confetti falling across the middle must not hide it.
    int trees = 0;
    for (glm::vec3 tree : house.trees) {
        const glm::vec2 crown = Screen(closing, {tree.x, 1.1f, tree.z});
        int foliage = 0;
        int samples = 0;
        for (int dy = -9; dy <= 9; dy += 3)
            for (int dx = -9; dx <= 9; dx += 3, ++samples)
                foliage += engine::sdl::LooksLike(Look::Tint, won.Sample(crown + glm::vec2(dx, dy)),
                                                  Rgb(house.environment.foliage));
        trees += foliage * 3 >= samples;
    }
    // Some crowns stand behind the won card or the vignette's dark edge, and confetti crosses others.
    Report(trees >= 1,
           "won: " + std::to_string(trees) + " of " + std::to_string(house.trees.size()) + " trees have grown");
}
}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    if (!args.count("--content")) {
        std::fprintf(stderr,
                     "usage: house_picture_check --content DIR [--insets T,B,L,R] [--loading L.png] [--tray T.png] "
                     "[--held H.png] [--playing P.png] [--toast S.png] [--won W.png] [--slide H.png]\n");
        return 1;
    }
    const std::string insets = args.count("--insets") ? args["--insets"] : "";
    for (const char* flag : {"--loading", "--playing", "--toast", "--slide"}) {
        if (!args.count(flag)) continue;
        const std::optional<Picture> picture = Load(args[flag]);
        if (!picture) continue;
        const SafeScreen screen = ScreenOf(*picture, insets);
        if (std::string(flag) == "--loading") CheckLoading(*picture, screen);
        if (std::string(flag) == "--playing") CheckPlaying(*picture, screen);
        if (std::string(flag) == "--toast") CheckToast(*picture, screen);
        if (std::string(flag) == "--slide") CheckHand(*picture, screen, "slide: the slide hand shows");
    }
    house::ContentLoadResult loaded = house::ContentLoader::Load(args["--content"]);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "check: the content does not load: %s\n", loaded.problems.front().ToString().c_str());
        return 1;
    }
    const house::GameContent& content = *loaded.content;
    const house::LevelRecord& level = content.levels.at(kLevel);
    const house::HouseLayout& house = *content.FindHouse(level.house);
    const house::LevelPuzzle puzzle(content, kLevel);
    const house::SolveResult solution = house::LevelSolver(puzzle).Solve();
    if (!solution.solved || solution.steps.empty()) {
        std::fprintf(stderr, "check: level %d has no solution: %s\n", kLevel, solution.reason.c_str());
        return 1;
    }
    const house::SolutionStep& drop = solution.steps.front();
    const house::RoomTemplate& trayRoom = *content.FindRoom(drop.room);
    // Level 1's intro card teaches how to play.
    const house::ScreenFit fit = house::LevelScene::Fit(content, &level, true);
    engine::HeadlessRuntime runtime;

    if (args.count("--won"))
        if (const std::optional<Picture> won = Load(args["--won"])) {
            const SafeScreen screen = ScreenOf(*won, insets);
            CheckWonWindow(*won, screen);
            CheckClosingView(*won, screen, fit.ClosingView(screen.Size(), screen.Safe()), house);
        }
    for (const char* flag : {"--tray", "--held"}) {
        if (!args.count(flag)) continue;
        const std::optional<Picture> picture = Load(args[flag]);
        if (!picture) continue;
        const SafeScreen screen = ScreenOf(*picture, insets);
        const house::ViewPlacement view = fit.BoardView(screen.Size(), screen.Safe());
        engine::Application::Facts().screenWidth = picture->width();
        engine::Application::Facts().screenHeight = picture->height();
        const engine::Camera& camera = *MakeCamera(view);
        const Box board = BoardBox(camera, house);
        // The tray's band: the bottom of the safe area, up to the tray's line and a little above.
        const Box trayBand{{0, 0},
                           {screen.w, screen.bottom + fit.TrayPixels(screen.Size(), screen.h / (2 * view.orthoSize))}};
        Report(!board.Overlaps(trayBand), std::string(flag + 2) + ": the board " + board.Text() +
                                              " stays clear of the tray's band " + trayBand.Text());
        if (std::string(flag) == "--tray") {
            CheckBoardBeforeTouch(*picture, camera, content, house);
            // Level 1's one room waits centred under the board, about as wide as the band is high.
            const float reach = trayBand.max.y - trayBand.min.y;
            const Box slot{{screen.w / 2 - reach, trayBand.min.y}, {screen.w / 2 + reach, trayBand.max.y}};
            CheckShare(*picture, ("tray: " + drop.room + " waits in the tray in its colour").c_str(), slot.Pair(),
                       Look::Tint, Rgb(trayRoom.colour), 0.05f);
            const Box card = IntroCard(screen);
            Report(!board.Overlaps(card),
                   "tray: the board " + board.Text() + " stays clear of the intro card " + card.Text());
            CheckNear(*picture, "tray: the intro card shows", card.Shrunk(0.1f).Pair(), {1, 1, 1}, 0.08f, 0.3f);
            continue;
        }
        // Held over its cells: gray where it will land, its colour nowhere there nor in the tray.
        const auto target = CellsRect(camera, drop.cells, house::HouseLook::RoomFloorY, 0.15f);
        CheckShare(*picture, ("held: " + drop.room + " is gray over its cells").c_str(), target, Look::Gray, {}, 0.4f);
        CheckShare(*picture, ("held: " + drop.room + " shows none of its colour there").c_str(), target, Look::Tint,
                   Rgb(trayRoom.colour), 0, 0.05f);
        CheckShare(*picture, "held: the tray is empty of its colour", trayBand.Pair(), Look::Tint, Rgb(trayRoom.colour),
                   0, 0.01f);
        const Box room{target.first, target.second};
        for (const auto& [name, card] : PlayCards(screen)) {
            Report(!board.Overlaps(card),
                   "held: the board " + board.Text() + " stays clear of " + name + " " + card.Text());
            Report(!room.Overlaps(card), "held: the held room " + room.Text() + " stays clear of " + name);
        }
        CheckPlaying(*picture, screen);
    }
    return failures;
}
