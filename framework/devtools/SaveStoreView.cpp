// Reading, editing and writing the store for the overlay.
#include "framework/devtools/SaveStoreView.h"

#include <fmt/format.h>

#include <variant>

#include "engine/platform/Prefs.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveSystem.h"

namespace orvo {
namespace {

// The running systems take the stored values of their fields now (all of them, or the one of
// onlyKey), or they would write their old ones back at the next save. The store's own load would
// not do: in a first run it loads nothing.
void IntoFields(const SaveSystem& store, std::string_view onlyKey = {}) {
    const std::vector<ISavable*> savables = SaveSystem::Savables();
    for (ISavable* savable : savables) {
        bool written = false;
        for (const SavedField& field : savable->SavedFields()) {
            if (!onlyKey.empty() && field.key != onlyKey) continue;
            const SaveValue* stored = store.Data().Find(field.key);
            if (!stored || !FieldAccepts(field.field, *stored)) continue;
            WriteField(field.field, *stored, field.key);
            written = true;
        }
        if (written) savable->PostLoad();
    }
}

}  // namespace

std::vector<SaveStoreView::Row> SaveStoreView::Rows() {
    std::vector<Row> rows;
    SaveSystem* store = Orvo::GetSystem<SaveSystem>();
    if (!store) return rows;
    for (const auto& [key, value] : store->Data()) rows.push_back({std::string(key), KindName(value), value});
    return rows;
}

std::string SaveStoreView::Text(const SaveValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, NameList>)
                return fmt::format("{}", fmt::join(v, ", "));
            else if constexpr (std::is_same_v<T, ScoreRecord>)
                return fmt::format("{} / {}", v.FinalScore, v.BestScore);
            else
                return fmt::format("{}", v);
        },
        value);
}

std::string SaveStoreView::Edit(std::string_view key, const SaveValue& value) {
    SaveSystem* store = Orvo::GetSystem<SaveSystem>();
    if (!store) return "the save store is not running";
    const SaveValue* stored = store->Data().Find(key);
    if (!stored) return fmt::format("'{}' is not a key of the store", key);
    if (stored->index() != value.index())
        return fmt::format("'{}' holds {}, not {}", key, KindName(*stored), KindName(value));
    if (std::holds_alternative<NameList>(value) || std::holds_alternative<ScoreRecord>(value))
        return fmt::format("'{}' holds {}, which is not edited here", key, KindName(value));
    std::visit([&](const auto& v) { store->Set(key, v); }, value);
    // The store refuses what it cannot write back (a number that is not finite, text that is not
    // UTF-8) with a warning and keeps the old value.
    if (*store->Data().Find(key) != value) return fmt::format("the store refused the value of '{}'", key);
    IntoFields(*store, key);
    return "";
}

void SaveStoreView::SaveNow() {
    SaveSystem* store = Orvo::GetSystem<SaveSystem>();
    if (!store) return;
    store->SaveAll();
    store->Write();
    engine::Prefs::Save();
}

void SaveStoreView::DeleteSave() {
    SaveSystem::DeleteSave();
    SaveSystem::DeleteBackup();
}

void SaveStoreView::Reload() {
    SaveSystem* store = Orvo::GetSystem<SaveSystem>();
    if (!store) return;
    store->Read();
    IntoFields(*store);
}

}  // namespace orvo
