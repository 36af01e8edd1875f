// The one persistent store: every saved value in memory by key, written whole to "Save.dat" in the
// data folder when the application goes to the background and every 90 seconds of game time, with
// a copy of the written bytes in the stored preferences, read back at start-up and after each
// return from the background. Systems declare their saved fields (ISavable::SavedFields) and the
// lifecycle records defaults, loads and saves them; a few callers use Get and Set directly.
// Direct-writable values (pictures) go to files of their own under "DirectPath".
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/routine/Routine.h"
#include "framework/core/BaseSystem.h"
#include "framework/core/SaveFormat.h"
#include "framework/save/IDirectWritable.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveValueTypeError.h"

namespace orvo {

class SaveSystem : public BaseSystem<SaveSystem> {
public:
    static constexpr int ExecutionOrder = -998;
    static constexpr float HIBRIT_SAVE_DURATION = 90;  // seconds of game time between periodic saves

    SaveSystem() = default;

    // ---- typed access ----

    // The stored value, or defaultValue when the key is absent. SaveValueTypeError when the key
    // holds another kind.
    template <SaveableValue T>
    T Get(std::string_view key, T defaultValue = T{}) const {
        if (key.empty()) {
            engine::Log::Warning("Key is null or empty. Returning default value for requested type.");
            return defaultValue;
        }
        const SaveValue* stored = saveData.Find(key);
        return stored ? FromSaveValue<T>(*stored, key) : defaultValue;
    }

    template <SaveableValue T>
    void Set(std::string_view key, const T& value) {
        SetValue(key, ToSaveValue(value));
    }
    void Set(std::string_view key, const char* value);
    // A direct-writable value, written to its own file by Write. A key that is not a plain file
    // name is refused.
    template <class T>
    requires std::derived_from<T, IDirectWritable>
    void Set(std::string_view key, std::shared_ptr<T> value) { SetDirectWritable(key, std::move(value)); }

    // Set, unless the main map already holds the key.
    template <SaveableValue T>
    void SetDefault(std::string_view key, const T& value) {
        if (!saveData.Contains(key)) Set(key, value);
    }

    // value becomes a new empty T, then the value kept in memory under the key (SaveValueTypeError
    // when that is of another class) or the one read from the key's file. False when there is
    // neither, or the file is empty.
    template <class T>
    requires std::derived_from<T, IDirectWritable> && std::default_initializable<T>
    bool TryGetDirectWritable(std::string_view key, std::shared_ptr<T>& value);

    // ---- the lifecycle's operations on one object ----

    template <class T>
    void SaveDefaults(T* source) {
        SaveDefaultsOf(source, engine::TypeName<T>());
    }
    template <class T>
    void Load(T* target) {
        LoadOf(target, engine::TypeName<T>());
    }
    template <class T>
    void Save(T* source) {
        SaveOf(source, engine::TypeName<T>());
    }
    using BaseSystem<SaveSystem>::Load;
    using BaseSystem<SaveSystem>::Save;

    // ---- the whole store ----

    // Reloads the main map from the save file, or from the preferences backup when the file gives
    // nothing; with neither, this is a first run.
    void Read();
    // Writes the main map as the save file, the direct-writable values as their files, and the
    // written bytes to the preferences backup (not flushed: the caller saves the preferences).
    // Returns once the files are on the disk.
    void Write();
    // The same off the frame (the periodic save): the bytes are taken now and the file writer's
    // thread writes them; a newer write replaces one still queued. A failure is logged once the
    // write has ended. Reading the store and HasSave wait for the writer first.
    void WriteInBackground();
    // Blocks until every save handed to the file writer is on the disk (failures logged).
    static void WaitForWrites();
    void SaveAll();
    void LoadAll();

    static bool HasSave();
    static bool HasBackup();
    static void DeleteSave();
    static void DeleteBackup();

    static std::filesystem::path SavePath();
    static std::string SaveFileNameWithExtention();
    static std::filesystem::path SaveFullPath();
    // The file of a direct-writable key; the folder itself for an empty key.
    static std::filesystem::path GetDirectWriteablePath(std::string_view key);
    // A key names a file inside the direct-writable folder only when it has no path separator, no
    // drive colon, no NUL and no "..".
    static bool IsDirectWritableKeySafe(std::string_view key);
    static std::string SavePrefsBackupKey();
    // The application settings' encoding (brings the application system up if needed).
    SaveFormat DataFormat() const;

    bool IsFirstRun() const { return isFirstRun; }
    bool IsSessionFirstRead() const { return isSessionFirstRead; }
    const SaveData& Data() const { return saveData; }
    // Every object the store has met, in order of first contact.
    static const std::vector<ISavable*>& Savables();

    // Periodic saving is on.
    bool hibritSave = true;
    // Restarts the periodic save (the 90-second count starts over) when it is on.
    void StartHibritSaveCoroutine();
    bool IsHibritSaveRunning() const { return hibritSaveCoroutine.IsRunning(); }

    void Initialize() override;

protected:
    void OnApplicationPause(bool paused) override;

private:
    friend void detail::StoreDefaults(ISavable&, const std::string&);
    friend void detail::StoreLoad(ISavable&, const std::string&);
    friend void detail::StoreSave(ISavable&, const std::string&);
    friend void detail::StoreRetired(ISavable&, const std::string&);

    void SetValue(std::string_view key, SaveValue value);
    void SetDirectWritable(std::string_view key, std::shared_ptr<IDirectWritable> value);
    void SaveDefaultsOf(ISavable* source, const std::string& typeName);
    void LoadOf(ISavable* target, const std::string& typeName);
    void SaveOf(ISavable* source, const std::string& typeName);
    std::vector<uint8_t> ReadDirectFile(std::string_view key);
    // The backup preference's value for the key, when the backup can be read and holds one.
    std::optional<SaveValue> BackupValue(std::string_view key) const;
    // Removes what interrupted writes of an earlier run left beside the files.
    void RemoveStrayTemporaries();
    engine::Routine HibritSaveCoroutine();
    // Logs the failures of the writes in flight once the writer has ended them.
    engine::Routine ReportWrites();

    SaveData saveData;
    std::map<std::string, std::shared_ptr<IDirectWritable>, std::less<>> directWritableSaveData;
    bool isFirstRun = false;
    bool isSessionFirstRead = true;
    bool straysRemoved = false;
    // Classes whose system was destroyed after storing its values in this run.
    std::set<std::string, std::less<>> retiredClasses;
    engine::RoutineHandle hibritSaveCoroutine;
    engine::RoutineHandle reportingWrites;
};

template <class T>
requires std::derived_from<T, IDirectWritable> && std::default_initializable<T>
bool SaveSystem::TryGetDirectWritable(std::string_view key, std::shared_ptr<T>& value) {
    value = std::make_shared<T>();
    if (!IsDirectWritableKeySafe(key)) {
        engine::Log::Write(engine::LogType::Error,
                           "Direct-writable key '" + std::string(key) + "' is not a plain file name; nothing is read.");
        return false;
    }
    if (auto it = directWritableSaveData.find(key); it != directWritableSaveData.end()) {
        auto typed = std::dynamic_pointer_cast<T>(it->second);
        if (!typed) throw SaveValueTypeError(key, "another direct-writable class", engine::TypeName<T>());
        value = std::move(typed);
        return true;
    }
    std::vector<uint8_t> bytes = ReadDirectFile(key);
    if (bytes.empty()) return false;
    value->SetWritable(bytes);
    return true;
}

}  // namespace orvo
