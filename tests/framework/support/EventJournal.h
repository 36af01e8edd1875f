// Records the events of the scene and level systems, each as one line with the frame it came in:
// "3 GameSceneLoaded scenes/Level". Registered on construction, unregistered on destruction.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/content/GameSceneLoadedEvent.h"
#include "framework/content/GameSceneUnloadedEvent.h"
#include "framework/content/SceneLoadedEvent.h"
#include "framework/content/SceneUnloadedEvent.h"
#include "framework/core/EventManager.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelUnloadedEvent.h"

namespace testing_support {

class EventJournal {
public:
    EventJournal() {
        using orvo::EventManager;
        EventManager::RegisterHandler<&EventJournal::OnSceneLoaded>(this);
        EventManager::RegisterHandler<&EventJournal::OnSceneUnloaded>(this);
        EventManager::RegisterHandler<&EventJournal::OnGameSceneLoaded>(this);
        EventManager::RegisterHandler<&EventJournal::OnGameSceneUnloaded>(this);
        EventManager::RegisterHandler<&EventJournal::OnLevelLoaded>(this);
        EventManager::RegisterHandler<&EventJournal::OnLevelUnloaded>(this);
    }
    ~EventJournal() {
        using orvo::EventManager;
        EventManager::UnregisterHandler<&EventJournal::OnSceneLoaded>(this);
        EventManager::UnregisterHandler<&EventJournal::OnSceneUnloaded>(this);
        EventManager::UnregisterHandler<&EventJournal::OnGameSceneLoaded>(this);
        EventManager::UnregisterHandler<&EventJournal::OnGameSceneUnloaded>(this);
        EventManager::UnregisterHandler<&EventJournal::OnLevelLoaded>(this);
        EventManager::UnregisterHandler<&EventJournal::OnLevelUnloaded>(this);
    }
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    struct Entry {
        long long frame;
        std::string text;
    };
    const std::vector<Entry>& Entries() const { return _entries; }
    // The texts alone, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& e : _entries) out.push_back(e.text);
        return out;
    }
    int Count(const std::string& text) const {
        return static_cast<int>(
            std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.text == text; }));
    }
    // Position of the first entry with this text, -1 when none.
    int IndexOf(const std::string& text) const {
        for (size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].text == text) return static_cast<int>(i);
        return -1;
    }
    // Lets a test put its own marks between the events.
    void Note(std::string text) { _entries.push_back({static_cast<long long>(engine::Time::frameCount), std::move(text)}); }
    void Clear() { _entries.clear(); }

    void OnSceneLoaded(const orvo::SceneLoadedEvent& e) { Note("SceneLoaded " + e.Scene().path()); }
    void OnSceneUnloaded(const orvo::SceneUnloadedEvent& e) { Note("SceneUnloaded " + e.Scene().path()); }
    void OnGameSceneLoaded(const orvo::GameSceneLoadedEvent& e) { Note("GameSceneLoaded " + e.Scene().path()); }
    void OnGameSceneUnloaded(const orvo::GameSceneUnloadedEvent& e) { Note("GameSceneUnloaded " + e.Scene().path()); }
    void OnLevelLoaded(const orvo::LevelLoadedEvent& e) {
        Note("LevelLoaded " + (e.LevelData() ? e.LevelData()->ID() : std::string("(none)")));
    }
    void OnLevelUnloaded(const orvo::LevelUnloadedEvent&) { Note("LevelUnloaded"); }

private:
    std::vector<Entry> _entries;
};

}  // namespace testing_support
