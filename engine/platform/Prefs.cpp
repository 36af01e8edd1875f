// The preferences in memory, read lazily from the data folder's file and written atomically.
#include "engine/platform/Prefs.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriter.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

constexpr std::string_view FILE_NAME = "Preferences.json";

struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    uint64_t writes = 0;  // handed to the file writer so far
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
};

// The value a stored entry holds, or why it cannot be kept. A float beyond float range has no
// float to become, and written back it would be no number at all.
std::optional<Value> ValueOf(const nlohmann::json& value, std::string& why) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() ? value.get<uint64_t>() > INT32_MAX
                                       : value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
            why = "is out of the int range";
            return std::nullopt;
        }
        return static_cast<int>(value.get<int64_t>());
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
            why = "is out of the float range";
            return std::nullopt;
        }
        return static_cast<float>(number);
    }
    if (value.is_string()) return value.get<std::string>();
    why = "is neither a string nor a number";
    return std::nullopt;
}

void Load(PrefsState& s) {
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    s.file = std::filesystem::path(Application::persistentDataPath()) / FILE_NAME;
    try {
        // What an interrupted save of an earlier run left behind.
        RemoveStrayTemporaries(s.file.parent_path(), [](std::string_view name) { return name == FILE_NAME; });
        if (!Files().Exists(s.file)) return;
        auto bytes = ReadWholeFile(s.file);
        auto json = nlohmann::json::parse(bytes.begin(), bytes.end());
        if (!json.is_object()) throw std::runtime_error("the file does not hold an object");
        // One bad entry costs that entry, never the others (the save store's backup among them).
        for (auto& [key, value] : json.items()) {
            std::string why;
            if (std::optional<Value> kept = ValueOf(value, why))
                s.values[key] = std::move(*kept);
            else
                Log::Warning("Preference '{}' in '{}' {}; it is left out.", key, s.file.string(), why);
        }
    } catch (const std::exception& e) {
        s.values.clear();
        Log::Warning("Preferences couldn't be read from '{}': {}. Starting without preferences.", s.file.string(),
                     e.what());
    }
}

PrefsState& Raw() { return ContextState<PrefsState>(); }

PrefsState& State() {
    PrefsState& s = Raw();
    if (!s.loaded) Load(s);
    return s;
}

template <class T>
T GetAs(std::string_view key, T defaultValue) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

void SetValue(std::string_view key, Value value) {
    auto& s = State();
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    s.dirty = true;
}

}  // namespace

bool Prefs::HasKey(std::string_view key) { return State().values.contains(key); }

std::string Prefs::GetString(std::string_view key, std::string defaultValue) {
    return GetAs<std::string>(key, std::move(defaultValue));
}
int Prefs::GetInt(std::string_view key, int defaultValue) { return GetAs<int>(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return GetAs<float>(key, defaultValue); }

void Prefs::SetString(std::string_view key, std::string value) { SetValue(key, std::move(value)); }
void Prefs::SetInt(std::string_view key, int value) { SetValue(key, value); }
void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preference '{}' is not a finite number; nothing is stored.", key);
        return;
    }
    SetValue(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
    auto& s = State();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Prefs::DeleteAll() {
    auto& s = State();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

namespace {

// Hands the file to the writer; `failed` is told whether this write failed. Only the newest
// write's failure marks the values changed again: an older one's was overtaken.
void SubmitSave(std::function<void(bool failed)> failed) {
    auto& s = State();
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : s.values)
        std::visit([&json, &name = key](const auto& v) { json[name] = v; }, value);
    std::string text = json.dump();
    s.dirty = false;
    const uint64_t write = ++s.writes;
    FileWriter::Current().Submit(
        s.file.string(),
        [file = s.file, text = std::move(text)](FileSystem& files) {
            WriteFileAtomically(files, file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        },
        [write, failed = std::move(failed)](const std::string& error) {
            if (!error.empty()) {
                Log::Warning("Preferences couldn't be saved: {}", error);
                if (State().writes == write) State().dirty = true;
            }
            if (failed) failed(!error.empty());
        });
}

}  // namespace

void Prefs::SaveInBackground() {
    if (State().dirty) SubmitSave(nullptr);
}

bool Prefs::Save() {
    if (!State().dirty) return true;
    bool ok = false;
    SubmitSave([&ok](bool failed) { ok = !failed; });
    FileWriter::Current().Wait();
    return ok;
}

std::filesystem::path Prefs::FilePath() { return State().file; }

void Prefs::Reset() {
    // Not through State(): forgetting must not read the file.
    PrefsState& s = Raw();
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
    s.file.clear();
}

}  // namespace engine
