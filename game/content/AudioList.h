// The game's sounds and music tracks as "audio.json" in the content folder declares them: each
// with its kind, name, WAV file, volume and pitch (tracks also their loop flag). The clips are read
// when the game starts, so a broken WAV silences its sound without stopping the game.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/content/JsonReader.h"

namespace house {

// Kinds are written by name in the file and kept as the sound system's numbers for them: sounds
// None 0, ButtonClick 1, ToggleButtonEnabled 2, ToggleButtonDisabled 3, CurrencyUpdate 4; music
// None 0, Music1 1.
struct AudioEntry {
    int type = 0;
    std::string name;
    std::filesystem::path file;  // the content folder joined with the declared path
    float volume = 0.75f;        // 0 to 1
    float pitch = 1;             // -3 to 3
};

struct MusicEntry : AudioEntry {
    bool loop = false;
};

struct AudioList {
    std::vector<AudioEntry> sounds;
    std::vector<MusicEntry> music;

    // Reads the file's JSON; none when reader recorded a problem. Paths are taken below folder
    // and must stay there and name a ".wav" file.
    static std::optional<AudioList> Parse(const nlohmann::json& json, const std::filesystem::path& folder,
                                          JsonReader& reader);
};

}  // namespace house
