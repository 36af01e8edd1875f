// The whole frame while the player drags a room over the largest shipped board, set up for a
// benchmark to step: the native bench (house_bench.cpp) and the browser's (bench/web) share it.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/LevelScene.h"
#include "game/content/ContentLoader.h"
#include "game/house/Main.h"
#include "game/house/Room.h"

namespace bench {

// The whole frame while the player drags a room over the largest shipped board: the game booted
// from the content folder, the level with the most board cells loaded, a tray room lifted by a
// scripted finger that then sweeps back and forth over the board, one step a frame. Everything
// the frame loop runs is in it: gestures, pointer events, the input handler's ray casts, fit test
// and glide, tweens, the game's systems.
class DraggedLevel {
public:
    explicit DraggedLevel(const std::filesystem::path& contentFolder) {
        _data = std::filesystem::temp_directory_path() / "house-bench-drag";
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        engine::HeadlessSettings settings;
        settings.dataFolder = _data.string();
        runtime = std::make_unique<engine::HeadlessRuntime>(settings);
        fingers = std::make_shared<engine::ScriptedFingerSource>();
        engine::Gestures::SetSource(fingers);

        house::ContentLoadResult loaded = house::ContentLoader::Load(contentFolder);
        if (!loaded.Ok()) throw std::runtime_error(loaded.problems.front().ToString());
        auto content = std::make_shared<const house::GameContent>(std::move(*loaded.content));
        house::GameSetup::Register(content);
        engine::SceneManager::LoadScene(house::GameSetup::StartScene);
        if (!runtime->RunUntil([] { return engine::FindObjectOfType<house::Main>() != nullptr; }, 30))
            throw std::runtime_error("the first level did not load");

        // The level with the most board cells, the one with the most rooms among equals.
        size_t largest = 1;
        auto size = [&](size_t i) {
            const house::LevelRecord& level = content->levels[i];
            const house::HouseLayout& layout = *content->FindHouse(level.house);
            return std::pair(layout.width * layout.height, level.rooms.size());
        };
        for (size_t i = 1; i < content->levels.size(); ++i)
            if (size(i) > size(largest)) largest = i;
        board = *content->FindHouse(content->levels[largest].house);
        levelId = content->levels[largest].id;
        house::Main* first = engine::FindObjectOfType<house::Main>();
        auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
        levels->SetLevelIndex(static_cast<int>(largest));
        levels->ConfigureAndLoadLevel();
        const engine::Ref<house::Main> old(first);
        if (!runtime->RunUntil([&] { return !old && engine::FindObjectOfType<house::Main>(); }, 30))
            throw std::runtime_error("the largest level did not load");
        runtime->RunFor(1);  // the loading window fades out

        camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
        house::Room* room = engine::FindObjectOfType<house::Main>()->RoomManager()->GetFirstRoom();
        const glm::vec2 start(camera->WorldToScreenPoint(room->transform().position()));
        fingers->Press(0, start);
        Frame();
        fingers->MoveTo(0, start + glm::vec2(0, house::LevelTuning::RoomMoveLimit + 24));
        Frame();
        held = room;
    }
    ~DraggedLevel() {
        fingers->Release(0);
        runtime->RunFrames(2);
        runtime.reset();
        std::filesystem::remove_all(_data);
    }

    void Frame() {
        fingers->Wait(1);
        runtime->Step();
    }
    // The finger's point for step i: a slow sweep across the board and back, row by row.
    glm::vec2 Sweep(int64_t i) const {
        const float t = static_cast<float>(i % 240) / 240.0f;
        const float across = t < 0.5f ? t * 2 : 2 - t * 2;
        const glm::vec3 ground(across * static_cast<float>(board.width - 1), 0,
                               static_cast<float>((i / 240) % board.height) - 2);
        return glm::vec2(camera->WorldToScreenPoint(ground));
    }

    std::unique_ptr<engine::HeadlessRuntime> runtime;
    std::shared_ptr<engine::ScriptedFingerSource> fingers;
    engine::Camera* camera = nullptr;
    engine::Ref<house::Room> held;
    house::HouseLayout board;
    std::string levelId;

private:
    std::filesystem::path _data;
};

}  // namespace bench
