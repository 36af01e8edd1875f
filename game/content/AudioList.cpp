// Reading the sound and music declarations.
#include "game/content/AudioList.h"

#include <array>
#include <string_view>
#include <utility>

#include "game/content/JsonObject.h"

namespace house {

namespace {

// A kind's number is its place in the list.
constexpr std::array<std::string_view, 5> kSoundKinds{"None", "ButtonClick", "ToggleButtonEnabled",
                                                      "ToggleButtonDisabled", "CurrencyUpdate"};
// A kind's stored number is its index here, so a new name belongs at the end: one inserted before
// Music1 would turn its number from 1 into 2.
constexpr std::array<std::string_view, 2> kMusicKinds{"None", "Music1"};

// Leaves out unchanged when the text is missing or names no kind. The match is exact, so "music1"
// is unknown while "Music1" gives 1.
template <size_t N>
void ReadKind(JsonObject& object, const std::array<std::string_view, N>& kinds, int& out) {
    std::string text;
    if (!object.String("type", text, Need::Required)) return;
    for (size_t i = 0; i < N; ++i)
        if (kinds[i] == text) {
            out = static_cast<int>(i);
            return;
        }
    // Only an unknown kind gets this far. For a music track the message ends in "(known: None,
    // Music1)".
    std::string known;
    for (std::string_view name : kinds) known += (known.empty() ? "" : ", ") + std::string(name);
    object.Reader().Problem(object.PathOf("type"), "unknown kind '" + text + "' (known: " + known + ")");
}

// Serves sounds and tracks alike, a MusicEntry being passed as its AudioEntry base. A problem in
// one field does not stop the reading of the next, so one run can report several mistakes.
void ReadEntry(JsonObject& object, const std::filesystem::path& folder, AudioEntry& entry) {
    object.String("name", entry.name, Need::Required);
    std::string file;
    if (object.String("file", file, Need::Required)) {
        // Normalising works on the text alone and moves any ".." left in a relative path to its
        // front, so testing the first part is enough: "a/../x.wav" becomes "x.wav", but
        // "a/../../x.wav" becomes "../x.wav" and is refused.
        const std::filesystem::path relative = std::filesystem::path(file).lexically_normal();
        if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
            object.Reader().Problem(object.PathOf("file"), "must be a path inside the content folder");
        else if (relative.extension() != ".wav")
            object.Reader().Problem(object.PathOf("file"), "must name a .wav file");
        else
            entry.file = folder / relative;
    }
    if (object.Number("volume", entry.volume, Need::Optional) && (entry.volume < 0 || entry.volume > 1))
        object.Reader().Problem(object.PathOf("volume"), "must lie between 0 and 1");
    if (object.Number("pitch", entry.pitch, Need::Optional) && (entry.pitch < -3 || entry.pitch > 3))
        object.Reader().Problem(object.PathOf("pitch"), "must lie between -3 and 3");
}

// Gives null both for an absent key and for a value of the wrong type, so Parse skips its loop
// either way; the wrong type is also recorded as a problem.
const nlohmann::json* List(JsonObject& object, std::string_view key) {
    const nlohmann::json* list = object.Field(key, Need::Optional);
    if (list && !list->is_array()) {
        object.Reader().Problem(object.PathOf(key), "must be a list");
        return nullptr;
    }
    return list;
}

}  // namespace

std::optional<AudioList> AudioList::Parse(const nlohmann::json& json, const std::filesystem::path& folder,
                                          JsonReader& reader) {
    // The reader may already hold problems, so success is judged by whether the count grows from
    // here.
    const int before = reader.ProblemCount();
    AudioList audio;
    {
        // The block ends the object's life before the count is compared, because unknown fields
        // are reported when a JsonObject closes.
        JsonObject object(reader, json, "");
        object.Field("note", Need::Optional);
        if (const nlohmann::json* sounds = List(object, "sounds"))
            for (size_t i = 0; i < sounds->size(); ++i) {
                JsonObject item(reader, (*sounds)[i], FieldPath::Index("sounds", i));
                AudioEntry entry;
                ReadKind(item, kSoundKinds, entry.type);
                ReadEntry(item, folder, entry);
                audio.sounds.push_back(std::move(entry));
            }
        if (const nlohmann::json* music = List(object, "music"))
            for (size_t i = 0; i < music->size(); ++i) {
                JsonObject item(reader, (*music)[i], FieldPath::Index("music", i));
                MusicEntry entry;
                ReadKind(item, kMusicKinds, entry.type);
                ReadEntry(item, folder, entry);
                item.Bool("loop", entry.loop, Need::Optional);
                audio.music.push_back(std::move(entry));
            }
    }
    if (reader.ProblemCount() != before) return std::nullopt;
    return audio;
}

}  // namespace house
