// Stored preferences: small string, int and float values by key, kept in one file in the data
// folder ("Preferences.json"). Changes stay in memory until Save, which replaces the file whole, so
// a crash never leaves it half written. Reading a key as another type than it holds gives the
// default, as reading a missing key does. An entry of the file that cannot be kept (a number out of
// range, say) is left out with a warning; the others are read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static bool HasKey(std::string_view key);

    static std::string GetString(std::string_view key, std::string defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);

    static void SetString(std::string_view key, std::string value);
    static void SetInt(std::string_view key, int value);
    // A value that is not a finite number is refused with a warning: the file could not hold it.
    static void SetFloat(std::string_view key, float value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when something changed since it was read or last written. False (with a
    // warning in the log) when it could not be written; the values stay in memory.
    static bool Save();
    // The same off the frame: the file writer writes the file; a failure is logged when the write
    // ends and leaves the values marked as changed, so the next save writes them again.
    static void SaveInBackground();

    // The file of the data folder the preferences were read from at first use
    // (Application::persistentDataPath() at that moment).
    static std::filesystem::path FilePath();

    // Forgets the values in memory without writing them; the next use reads the file again.
    static void Reset();
};

}  // namespace engine
