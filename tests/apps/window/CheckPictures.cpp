// Checks the pictures the game wrote in its window while the bot played level 1:
//
//   house_picture_check --content DIR --tray T.png --held H.png --won W.png
//
// Where the board, the hall, the tray, the held room, the roof, the trees and the next button
// stand on the screen comes from the content (the level's camera, the house's closing view, the
// level checker's solution), not from the game's scene; what each place must show is a kind of
// colour that survives the lighting (the content's colours by tint, gray for the held room).
// Prints one line per check and exits with the number of failures (1 when it cannot start).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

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

// A camera as the game places one: orthographic, from a content placement.
engine::Camera* MakeCamera(glm::vec3 position, glm::vec3 rotation, float orthoSize) {
    engine::SceneObject* object = engine::SceneObject::Create("Camera");
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(rotation);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(orthoSize);
    camera->SetClipPlanes(0.3f, 200);
    return camera;
}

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

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    for (const char* flag : {"--content", "--tray", "--held", "--won"})
        if (!args.count(flag)) {
            std::fprintf(stderr, "usage: house_picture_check --content DIR --tray T.png --held H.png --won W.png\n");
            return 1;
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

    const std::optional<Picture> tray = Load(args["--tray"]);
    const std::optional<Picture> held = Load(args["--held"]);
    const std::optional<Picture> won = Load(args["--won"]);
    if (!tray || !held || !won) return failures;

    engine::HeadlessRuntime runtime;
    engine::Application::Facts().screenWidth = tray->width();
    engine::Application::Facts().screenHeight = tray->height();
    const engine::Camera& camera = *MakeCamera(level.camera.pos, level.camera.rot, level.camera.orthoSize);
    const float w = static_cast<float>(tray->width()), h = static_cast<float>(tray->height());
    // The tray's band: the bottom of the screen, up to a little above the tray's line.
    const std::pair<glm::vec2, glm::vec2> trayBand{{0, 0}, {w, h * (house::LevelTuning::TrayScreenHeight * 2.2f)}};

    // Before the first touch: empty board cells, the hall in its colour, the room in the tray.
    std::vector<house::CellPos> hallCells;
    std::vector<house::CellPos> taken;
    for (const house::HouseRoom& placed : house.rooms) {
        const house::PlacedShape shape = house::Place(*content.FindRoom(placed.room), placed.placement);
        taken.insert(taken.end(), shape.cells.begin(), shape.cells.end());
        if (placed.connected) {
            hallCells = shape.cells;
            CheckShare(*tray, ("tray: the hall " + placed.room + " in its colour").c_str(),
                       CellsRect(camera, shape.cells, house::HouseLook::RoomFloorY, 0.1f), Look::Tint,
                       Rgb(content.FindRoom(placed.room)->colour), 0.2f);
        }
    }
    for (int y = 0; y < house.height; ++y)
        for (int x = 0; x < house.width; ++x) {
            const house::CellPos cell{x, y};
            if (!house.HasCell(cell) || std::find(taken.begin(), taken.end(), cell) != taken.end()) continue;
            CheckShare(*tray,
                       ("tray: board cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is a tile").c_str(),
                       CellsRect(camera, {cell}, 0, 0.2f), Look::Tint, Rgb(house::HouseLook::BoardTile), 0.9f);
        }
    CheckShare(*tray, ("tray: " + drop.room + " waits in the tray in its colour").c_str(), trayBand, Look::Tint,
               Rgb(trayRoom.colour), 0.05f);

    // Held over its cells: gray where it will land, its colour nowhere there nor in the tray.
    const auto target = CellsRect(camera, drop.cells, house::HouseLook::RoomFloorY, 0.15f);
    CheckShare(*held, ("held: " + drop.room + " is gray over its cells").c_str(), target, Look::Gray, {}, 0.4f);
    CheckShare(*held, ("held: " + drop.room + " shows none of its colour there").c_str(), target, Look::Tint,
               Rgb(trayRoom.colour), 0, 0.05f);
    CheckShare(*held, "held: the tray is empty of its colour", trayBand, Look::Tint, Rgb(trayRoom.colour), 0, 0.01f);

    // Won, from the closing view (the end sequence keeps the camera's x and its size): the roof
    // over the middle of the house, grown trees, and the next button.
    const engine::Camera& closing =
        *MakeCamera({level.camera.pos.x, house.closingCamera.pos.y, house.closingCamera.pos.z}, house.closingCamera.rot,
                    level.camera.orthoSize);
    const glm::vec3 middle((static_cast<float>(house.width) - 1) / 2, house.roof.height - 0.3f,
                           (static_cast<float>(house.height) - 1) / 2 - 0.25f);
    const glm::vec2 roofAt = Screen(closing, middle);
    CheckShare(*won, "won: the roof covers the house", {roofAt - glm::vec2(30), roofAt + glm::vec2(30)}, Look::Tint,
               Rgb(house.roof.colour), 0.6f);
    int trees = 0;
    for (glm::vec3 tree : house.trees) {
        const glm::vec2 crown = Screen(closing, {tree.x, 1.1f, tree.z});
        trees += engine::sdl::LooksLike(Look::Tint, won->Sample(crown), Rgb(house.environment.foliage));
    }
    Report(trees * 2 >= static_cast<int>(house.trees.size()),
           "won: " + std::to_string(trees) + " of " + std::to_string(house.trees.size()) + " trees have grown");
    // The windows' reference screen is 540 × 960; the next button's left end, below the middle.
    const float scale = std::exp2((std::log2(w / 540) + std::log2(h / 960)) / 2);
    const glm::vec2 next(w / 2 - 100 * scale, h / 2 - 250 * scale);
    CheckShare(*won, "won: the next button", {next - glm::vec2(6 * scale), next + glm::vec2(6 * scale)}, Look::Green,
               {}, 0.9f);
    return failures;
}
