// Registering the content's templates, the level list and the scenes.
#include "game/assembly/GameSetup.h"

#include <set>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundClips.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "game/assembly/GameLevels.h"
#include "game/assembly/HouseBuilder.h"
#include "game/assembly/LevelScene.h"
#include "game/assembly/RoomBuilder.h"
#include "game/screens/CompletionToast.h"
#include "game/screens/RateUsAfterWin.h"
#include "game/screens/ScreenTemplates.h"

namespace house {

// Turns loaded content into what the engine and framework need to run it: templates under their
// names, a level list, and the settings the start-up scene is made from. Register and Reload both
// come through here, so both renew the templates. Register then fills the boot settings, and Boot
// goes on to load the start-up scene and apply an optional start level. The content is shared
// rather than copied, because the builders stored along the way run after these calls have
// returned.
std::shared_ptr<orvo::AllLevels> GameSetup::RegisterTemplates(const std::shared_ptr<const GameContent>& content) {
    for (const auto& [name, room] : content->rooms) engine::Templates::Register(RoomBuilder::MakeTemplate(room));
    for (const auto& [name, house] : content->houses)
        engine::Templates::Register(HouseBuilder::MakeTemplate(content, name));
    // Levels whose mats show only doors play the same rooms and house with plain mats.
    std::set<std::string, std::less<>> plainRooms, plainHouses;
    for (const LevelRecord& level : content->levels) {
        // The first two loops already cover levels that show ids. For the others, the sets keep a
        // shared room or house to one plain registration: when a second such level names the same
        // house, insert reports false.
        if (level.doorHints == DoorHints::Ids) continue;
        for (const auto& entry : level.rooms)
            if (entry && plainRooms.insert(*entry).second)
                engine::Templates::Register(RoomBuilder::MakeTemplate(*content->FindRoom(*entry), level.doorHints));
        if (plainHouses.insert(level.house).second)
            engine::Templates::Register(HouseBuilder::MakeTemplate(content, level.house, level.doorHints));
    }
    return GameLevels::MakeAllLevels(*content);
}

namespace {

// The declared clips are read here, once; a file that cannot be read leaves its sound silent.
template <class T>
T MakeAudio(const AudioEntry& entry) {
    T audio;
    // Content and framework have separate enums, and decltype picks the one that belongs to T. The
    // cast carries the number over, so both sides must number their values alike.
    audio.type = static_cast<decltype(audio.type)>(entry.type);
    audio.name = entry.name;
    audio.clip = orvo::SoundClips::Load(entry.file);
    audio.volume = entry.volume;
    audio.pitch = entry.pitch;
    return audio;
}

}  // namespace

void GameSetup::Register(const std::shared_ptr<const GameContent>& content, const Options& options) {
    orvo::BootSceneSettings boot;
    boot.appSettings.privacyPolicyUrl = options.privacyPolicyUrl;
    for (const AudioEntry& sound : content->audio.sounds) boot.uiSounds.push_back(MakeAudio<orvo::Sound>(sound));
    for (const MusicEntry& track : content->audio.music) {
        boot.musicList.push_back(MakeAudio<orvo::Music>(track));
        boot.musicList.back().loop = track.loop;
    }
    boot.popUpTemplates = ScreenTemplates::PopUps();
    boot.allLevels = RegisterTemplates(content);
    boot.levelScenePath = LevelScene::Path;
    boot.levelSceneBuilder = [content](engine::Scene scene) { LevelScene::Build(scene, *content); };
    boot.windowTemplates = ScreenTemplates::Windows();
    boot.handTutorialTemplates = ScreenTemplates::HandTutorials();
    boot.publishing = options.publishing;
    if (options.logFilter) boot.appSettings.logFilter = *options.logFilter;
    // Options are captured by value, since the caller's object may be gone by the time the boot
    // scene is built.
    boot.addToBootScene = [options](engine::Scene /*bootScene*/) {
        engine::Instantiate(ScreenTemplates::StaticCanvas(options.fingerCursor));
        engine::Instantiate(ScreenTemplates::OpeningLoader());
        engine::SceneObject::Create("CompletionToast")->AddComponent<CompletionToast>();
        engine::SceneObject::Create("RateUsAfterWin")->AddComponent<RateUsAfterWin>();
    };
    orvo::RegisterBootScene(std::move(boot));
}

void GameSetup::Boot(const std::shared_ptr<const GameContent>& content, Options options) {
    Register(content, options);
    engine::SceneManager::LoadScene(StartScene);
    // The system is used without a null check, so the start-up scene has to be loaded first.
    if (options.startLevel) orvo::Orvo::GetSystem<orvo::LevelSystem>()->StartAtLevelNumber(*options.startLevel);
}

void GameSetup::Reload(const std::shared_ptr<const GameContent>& content) {
    std::shared_ptr<orvo::AllLevels> levels = RegisterTemplates(content);
    engine::SceneManager::AddToBuild(LevelScene::Path,
                                     [content](engine::Scene scene) { LevelScene::Build(scene, *content); });
    // Without a level system only the registrations change. With one, the new list must go in
    // before the level is loaded again, or the load would still work from the old list.
    if (orvo::LevelSystem* system = orvo::Orvo::GetSystem<orvo::LevelSystem>()) {
        system->SetAllLevels(std::move(levels));
        system->ConfigureAndLoadLevel();
    }
}

}  // namespace house
