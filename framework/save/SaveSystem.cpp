// The save store's map, files, backup and periodic save.
#include "framework/save/SaveSystem.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Prefs.h"
#include "engine/serialization/StrictJson.h"
#include "framework/core/AppSystem.h"
#include "framework/core/Orvo.h"
#include "framework/save/Base64.h"

namespace orvo {
namespace {

// Objects the store has met. Not owned: each leaves the list when it is destroyed.
struct Savables {
    // Kept in the order of first meeting, which SaveAll and LoadAll follow. AddSavable lets no
    // object in twice, and its callers rule out null first.
    std::vector<ISavable*> list;
};

std::vector<ISavable*>& SavableList() { return engine::ContextState<Savables>().list; }

void AddSavable(ISavable* savable) {
    auto& list = SavableList();
    if (std::find(list.begin(), list.end(), savable) == list.end()) list.push_back(savable);
}

// Compares addresses and does not follow the pointer, so it can be asked about an object that has
// since been destroyed.
bool IsListed(ISavable* savable) {
    const auto& list = SavableList();
    return std::find(list.begin(), list.end(), savable) != list.end();
}

std::string Upper(std::string text) {
    // std::toupper needs a value in the range of unsigned char, and a plain char may be negative.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void Warn(std::string message) { engine::Log::Write(engine::LogType::Warning, std::move(message)); }

}  // namespace

// ---- the lifecycle's entry points ----

namespace detail {

// The store is itself an ISavable and handles its own fields directly. For another object, the
// call does nothing while no store is registered.
void StoreDefaults(ISavable& savable, const std::string& typeName) {
    if (auto* self = dynamic_cast<SaveSystem*>(&savable)) return self->SaveDefaultsOf(self, typeName);
    if (SaveSystem* store = Orvo::GetSystem<SaveSystem>()) store->SaveDefaultsOf(&savable, typeName);
}

void StoreLoad(ISavable& savable, const std::string& typeName) {
    if (auto* self = dynamic_cast<SaveSystem*>(&savable)) return self->LoadOf(self, typeName);
    if (SaveSystem* store = Orvo::GetSystem<SaveSystem>()) store->LoadOf(&savable, typeName);
}

void StoreSave(ISavable& savable, const std::string& typeName) {
    // The store saving itself while it is destroyed must not ask the registry, which it has left.
    if (auto* self = dynamic_cast<SaveSystem*>(&savable)) return self->SaveOf(self, typeName);
    if (SaveSystem* store = Orvo::GetSystem<SaveSystem>()) store->SaveOf(&savable, typeName);
}

void StoreForget(ISavable& savable) { std::erase(SavableList(), &savable); }

// LoadOf looks in this set to tell a class whose earlier instance has gone from one that is new in
// this run. The store's own class is not noted.
void StoreRetired(ISavable& savable, const std::string& typeName) {
    if (dynamic_cast<SaveSystem*>(&savable)) return;
    if (SaveSystem* store = Orvo::GetSystem<SaveSystem>()) store->retiredClasses.insert(typeName);
}

}  // namespace detail

const std::vector<ISavable*>& SaveSystem::Savables() { return SavableList(); }

// ---- typed access ----

void SaveSystem::Set(std::string_view key, const char* value) {
    // A std::string must not be built from a null pointer.
    if (!value) {
        Warn("Value is null");
        return;
    }
    Set(key, std::string(value));
}

// A refused value leaves the key with what it held before; the caller gets no exception, only a
// warning in the log.
void SaveSystem::SetValue(std::string_view key, SaveValue value) {
    if (key.empty()) {
        Warn("Key is null or empty");
        return;
    }
    // JSON has no form for these: one would make every later write fail.
    if (!IsFinite(value)) {
        Warn("Value of '" + std::string(key) + "' is not a finite number; nothing is stored.");
        return;
    }
    // In the text format one such key or value would make the serialization of the whole map
    // throw.
    if (!engine::IsValidUtf8(key) || !IsValidText(value)) {
        Warn("Value of '" + std::string(key) + "' is not UTF-8 text; nothing is stored.");
        return;
    }
    saveData.Set(key, std::move(value));
}

// Keeps a share of the object, not its bytes. WriteInBackground asks for those later, so changes
// made to the object until then are written too.
void SaveSystem::SetDirectWritable(std::string_view key, std::shared_ptr<IDirectWritable> value) {
    if (key.empty()) {
        Warn("Key is null or empty");
        return;
    }
    if (!value) {
        Warn("Value is null");
        return;
    }
    if (!IsDirectWritableKeySafe(key)) {
        engine::Log::Write(engine::LogType::Error, "Direct-writable key '" + std::string(key) +
                                                       "' is not a plain file name; nothing is written.");
        return;
    }
    auto it = directWritableSaveData.find(key);
    if (it == directWritableSaveData.end())
        directWritableSaveData.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

// ---- object-level operations ----

void SaveSystem::SaveDefaultsOf(ISavable* source, const std::string& typeName) {
    if (!source) {
        Warn("Saving defaults error: " + Upper(typeName) + " is null.");
        return;
    }
    AddSavable(source);
    // The stored values must be in the map before defaults are added: with an empty map every key
    // would seem missing, and the defaults would replace the saved values at the next write.
    if (saveData.Empty()) Read();
    // Fills gaps only: a stored 50 survives a field that starts at 0.
    for (const SavedField& field : source->SavedFields())
        if (!saveData.Contains(field.key)) SetValue(field.key, ReadField(field.field));
}

void SaveSystem::LoadOf(ISavable* target, const std::string& typeName) {
    if (!target) {
        Warn("Loading error: " + typeName + " is null.");
        return;
    }
    // Listed before the early returns below, so an object met in a first run still takes part in
    // SaveAll.
    AddSavable(target);
    // A system made again in a first run takes what the one before it stored, as on a later run;
    // its defaults would overwrite those values at the next save.
    if (isFirstRun && !retiredClasses.contains(typeName)) return;
    if (saveData.Empty()) {
        if (target != this) Warn("Loading error: Save data is null, trying to read from disk.");
        // This read may itself find a first run, after the test above has passed; the check for an
        // empty map below then ends the load.
        Read();
    }
    if (saveData.Empty()) {
        Warn("Loading error: Save data is empty, nothing to load.");
        return;
    }
    for (const SavedField& field : target->SavedFields()) {
        const SaveValue* stored = saveData.Find(field.key);
        // A field with no stored value, such as one added after the save was made, keeps its
        // current value.
        if (!stored) continue;
        std::string what;
        // Each field is tried alone, so one damaged value does not cost the others. The continue
        // ends a successful turn; the lines after the catch run only for a value of the wrong
        // kind.
        try {
            WriteField(field.field, *stored, field.key);
            continue;
        } catch (const SaveValueTypeError& e) {
            // A value of the wrong kind here is damaged data, not a mistake in code: the game must start.
            what = e.what();
        }
        std::optional<SaveValue> backup = BackupValue(field.key);
        // Asked first because WriteField throws on a wrong kind, and here no handler in this
        // function would catch it.
        if (backup && FieldAccepts(field.field, *backup)) {
            Warn(what + " The value is damaged; the backup's value is used.");
            WriteField(field.field, *backup, field.key);
        } else {
            Warn(what + " The value is damaged; the default is used.");
        }
        // The map takes over the field's present value, so the damaged one is not met again at the
        // next load or written back to disk.
        saveData.Set(field.key, ReadField(field.field));
    }
    // Reached only when there was a map to load from; the returns above skip the hook.
    target->PostLoad();
}

std::optional<SaveValue> SaveSystem::BackupValue(std::string_view key) const {
    if (!HasBackup()) return std::nullopt;
    try {
        SaveData backup =
            SaveData::Deserialize(Base64Decode(engine::Prefs::GetString(SavePrefsBackupKey())), DataFormat());
        // Returned as a copy, since the decoded map ends with this function.
        if (const SaveValue* value = backup.Find(key)) return *value;
    } catch (const std::exception&) {
        // An unusable backup holds no value for anything.
    }
    return std::nullopt;
}

void SaveSystem::SaveOf(ISavable* source, const std::string& typeName) {
    if (!source) {
        Warn("Saving error: " + Upper(typeName) + " is null.");
        return;
    }
    AddSavable(source);
    // Runs before the fields are read, so what the hook changes in them is stored. Only the map is
    // updated here; the files wait for Write or WriteInBackground.
    source->PreSave();
    for (const SavedField& field : source->SavedFields()) SetValue(field.key, ReadField(field.field));
}

// ---- the whole store ----

void SaveSystem::Read() {
    // Asked first: bringing the application system up may itself read the store.
    const SaveFormat format = DataFormat();
    // A queued write may be newer than the file, so reading without the wait could bring back old
    // values.
    WaitForWrites();
    if (!straysRemoved) RemoveStrayTemporaries();
    // Emptied first, because an empty map is the signal the later steps go by: a missing file, a
    // damaged one and one holding {} all lead on to the backup, and an empty map after that means
    // a first run.
    saveData = SaveData();
    try {
        const std::filesystem::path path = SaveFullPath();
        if (engine::Files().Exists(path)) {
            std::vector<uint8_t> bytes = engine::ReadWholeFile(path);
            try {
                saveData = SaveData::Deserialize(bytes, format);
            } catch (const std::exception& e) {
                // Thrown again with the path added, so the warning from the outer handler names
                // the file.
                throw std::runtime_error("'" + path.string() + "' is damaged: " + e.what());
            }
        }
    } catch (const std::exception& e) {
        Warn(std::string("Reading error: ") + e.what());
    }
    if (saveData.Empty() && HasBackup()) {
        Warn("Reading save data from the stored preferences: " + SavePrefsBackupKey());
        try {
            // The preference holds the same bytes as the save file, in Base64, which is why one
            // format serves both.
            std::vector<uint8_t> bytes = Base64Decode(engine::Prefs::GetString(SavePrefsBackupKey()));
            saveData = SaveData::Deserialize(bytes, format);
        } catch (const std::exception& e) {
            // A backup that cannot be used leaves the store as on a first run, never unusable.
            saveData = SaveData();
            Warn("Backup reading error: the preference '" + SavePrefsBackupKey() + "' is damaged: " + e.what());
        }
    }
    if (saveData.Empty()) {
        // From here on LoadOf returns early for classes that are not in retiredClasses, and their
        // objects keep their defaults.
        isFirstRun = true;
        saveData = SaveData();
        engine::Log::Info("First run...");
    }
}

void SaveSystem::RemoveStrayTemporaries() {
    // Set before the work, so a failure is logged once and not repeated at each read.
    straysRemoved = true;
    const std::string saveFile = SaveFileNameWithExtention();
    try {
        // The save file lies directly in the application's data folder, beside whatever else is
        // kept there, so the filter accepts its exact name only.
        engine::RemoveStrayTemporaries(SavePath(), [&](std::string_view name) { return name == saveFile; });
        // The folder is the store's own: every ".dat" in it is a direct-writable value.
        engine::RemoveStrayTemporaries(GetDirectWriteablePath(""),
                                       [](std::string_view name) { return name.ends_with(".dat"); });
    } catch (const std::exception& e) {
        Warn(std::string("Cleaning error: ") + e.what());
    }
}

// Returns only when the writer is done. The pause handler depends on this, as a mobile system may
// end the process once it is in the background.
void SaveSystem::Write() {
    WriteInBackground();
    WaitForWrites();
}

void SaveSystem::WriteInBackground() {
    // Taken before anything is submitted: a throw here leaves the files and the backup as they
    // were, and later changes to the map do not reach the queued job.
    const std::vector<uint8_t> bytes = saveData.Serialize(DataFormat());
    // The frame only gathers the bytes; the writer's thread makes the files, in this order, and stops
    // at the first failure.
    std::vector<std::pair<std::filesystem::path, std::vector<uint8_t>>> direct;
    for (const auto& [key, value] : directWritableSaveData) {
        if (!IsDirectWritableKeySafe(key)) continue;  // refused when it was set
        // The bytes are fetched on the calling thread, so the writer's thread does not touch the
        // objects themselves.
        direct.emplace_back(GetDirectWriteablePath(key), value->GetByteArray());
    }
    engine::FileWriter::Current().Submit(
        SaveFullPath().string(),
        [file = SaveFullPath(), folder = GetDirectWriteablePath(""), bytes,
         direct = std::move(direct)](engine::FileSystem& files) {
            // The save file goes first, so a direct-writable value that cannot be written does not
            // hold it back.
            engine::WriteFileAtomically(files, file, bytes);
            files.CreateFolders(folder);
            for (const auto& [path, content] : direct) engine::WriteFileAtomically(files, path, content);
        },
        [](const std::string& error) {
            if (!error.empty()) Warn("Writing error: " + error);
        });
    // Set from the same bytes without waiting for the files, so the backup has the new state even
    // if writing them fails. The callers flush the preferences afterwards.
    engine::Prefs::SetString(SavePrefsBackupKey(), Base64Encode(bytes));
}

void SaveSystem::SaveAll() {
    // An object destroyed by another's hook meanwhile is skipped; one met meanwhile waits.
    const std::vector<ISavable*> snapshot = SavableList();
    for (ISavable* savable : snapshot)
        if (IsListed(savable)) savable->Save();
}

void SaveSystem::LoadAll() {
    // A copy, as in SaveAll: a PostLoad hook may create or destroy savable objects, which would
    // upset a walk over the list itself.
    const std::vector<ISavable*> snapshot = SavableList();
    for (ISavable* savable : snapshot)
        if (IsListed(savable)) savable->Load();
}

// An empty result can mean no file, an empty file or a failed read; only the failure leaves a
// warning.
std::vector<uint8_t> SaveSystem::ReadDirectFile(std::string_view key) {
    WaitForWrites();
    std::filesystem::path path = GetDirectWriteablePath(key);
    try {
        if (!engine::Files().Exists(GetDirectWriteablePath("")) || !engine::Files().Exists(path)) return {};
        return engine::ReadWholeFile(path);
    } catch (const std::exception& e) {
        Warn(std::string("Reading error: ") + e.what());
        return {};
    }
}

bool SaveSystem::HasSave() {
    WaitForWrites();
    return engine::Files().Exists(SaveFullPath());
}

void SaveSystem::WaitForWrites() { engine::FileWriter::Current().Wait(); }

bool SaveSystem::HasBackup() { return engine::Prefs::HasKey(SavePrefsBackupKey()); }

// Removes the files alone. The map in memory stays, and so does the backup, from which a later
// Read would restore the values; DeleteBackup removes that copy.
void SaveSystem::DeleteSave() {
    if (!HasSave()) return;  // which waits for the writer: nothing is written after the removal
    const std::string path = SaveFullPath().string();
    try {
        engine::Files().RemoveAll(GetDirectWriteablePath(""));
        engine::Files().Remove(SaveFullPath());
    } catch (const std::exception& e) {
        Warn("Deleting error: " + path + " - " + e.what());
    }
    if (!HasSave()) Warn("Save deleted successfully: " + path);
}

void SaveSystem::DeleteBackup() {
    if (!HasBackup()) return;
    engine::Prefs::DeleteKey(SavePrefsBackupKey());
    // Flushed at once, so the removal does not depend on a later save of the preferences.
    engine::Prefs::Save();
    if (!HasBackup()) Warn("Backup deleted successfully: " + SavePrefsBackupKey());
}

std::filesystem::path SaveSystem::SavePath() { return engine::Application::persistentDataPath(); }
std::string SaveSystem::SaveFileNameWithExtention() { return "Save.dat"; }
std::filesystem::path SaveSystem::SaveFullPath() { return SavePath() / SaveFileNameWithExtention(); }

// An empty key gives the folder itself, and "photo" gives DirectPath/photo.dat inside the save
// folder.
std::filesystem::path SaveSystem::GetDirectWriteablePath(std::string_view key) {
    std::filesystem::path folder = SavePath() / "DirectPath";
    if (key.empty()) return folder;
    return folder / (std::string(key) + ".dat");
}

bool SaveSystem::IsDirectWritableKeySafe(std::string_view key) {
    if (key.empty()) return false;
    // The explicit length of 4 keeps the zero character in the set; without it the view would end
    // just before that character.
    if (key.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos) return false;
    // Two dots in a row are refused anywhere, so "a..b" fails as ".." does, while "a.b" passes.
    return key.find("..") == std::string_view::npos;
}

std::string SaveSystem::SavePrefsBackupKey() { return engine::Application::productName() + "_BACKUP"; }

// The format is not detected from the bytes, so a file written under one setting counts as damaged
// when read under the other. Without an application system the default of AppSettings applies.
SaveFormat SaveSystem::DataFormat() const {
    AppSystem* app = Orvo::GetSystem<AppSystem>();
    return app ? app->SaveDataFormat() : AppSettings{}.saveFormat;
}

// ---- periodic save and the background ----

void SaveSystem::Initialize() {
    BaseSystem::Initialize();
    StartHibritSaveCoroutine();
}

void SaveSystem::StartHibritSaveCoroutine() {
    if (!hibritSave) return;
    // Each return from the background comes through here; without the stop, every one would add
    // another loop beside the running one.
    if (hibritSaveCoroutine.IsRunning()) StopRoutine(hibritSaveCoroutine);
    hibritSaveCoroutine = StartRoutine(HibritSaveCoroutine());
}

engine::Routine SaveSystem::HibritSaveCoroutine() {
    for (;;) {
        co_await engine::Seconds{HIBRIT_SAVE_DURATION};
        // The order matters: the objects fill the map, the map becomes the files and the backup
        // string, and only then are the preferences holding that string flushed.
        SaveAll();
        WriteInBackground();
        engine::Prefs::SaveInBackground();
        // One reporter is enough, since it waits for the writer to be idle and so covers jobs
        // queued in the meantime.
        if (!reportingWrites.IsRunning()) reportingWrites = StartRoutine(ReportWrites());
    }
}

engine::Routine SaveSystem::ReportWrites() {
    co_await engine::Until{[] { return engine::FileWriter::Current().Idle(); }};
    engine::FileWriter::Current().Poll();
}

void SaveSystem::OnApplicationPause(bool paused) {
    if (paused) {
        // Any return after this one is a real return, whether or not the platform announced the
        // start-up as one.
        isSessionFirstRead = false;
        SaveAll();
        Write();
        engine::Prefs::Save();
        return;
    }
    // Lets the start-up's own resume pass: nothing has been saved by a pause yet, so reading now
    // would replace the map with the older state on disk.
    if (isSessionFirstRead) {
        isSessionFirstRead = false;
        return;
    }
    // Replaces the whole map from disk before LoadAll hands it to the objects. The periodic save
    // then starts again with a full interval.
    Read();
    LoadAll();
    StartHibritSaveCoroutine();
}

}  // namespace orvo
