// Records the events of the scene and level systems, each as one line with the frame it came in:
// "GameSceneLoaded scenes/Level". Registered on construction, unregistered on destruction.
// Subclasses add further record classes with Listen/Unlisten.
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
    EventJournal() { Join(); }
    virtual ~EventJournal() { Leave(); }
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    // Registers again, now as the newest handler of each class: a send walks newest first, so the
    // journal hears each event before the handlers registered earlier, and its line comes before
    // the lines of the events those handlers send in turn.
    void Rejoin() {
        Leave();
        Join();
    }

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
    // The frame of the first entry with this text, -1 when none.
    long long FrameOf(const std::string& text) const {
        const int i = IndexOf(text);
        return i < 0 ? -1 : _entries[static_cast<size_t>(i)].frame;
    }
    // Lets a test put its own marks between the events.
    void Note(std::string text) {
        _entries.push_back({static_cast<long long>(engine::Time::frameCount()), std::move(text)});
    }
    void Clear() { _entries.clear(); }

    void OnSceneLoaded(const orvo::SceneLoadedEvent& e) { Note("SceneLoaded " + e.Scene().path()); }
    void OnSceneUnloaded(const orvo::SceneUnloadedEvent& e) { Note("SceneUnloaded " + e.Scene().path()); }
    void OnGameSceneLoaded(const orvo::GameSceneLoadedEvent& e) { Note("GameSceneLoaded " + e.Scene().path()); }
    void OnGameSceneUnloaded(const orvo::GameSceneUnloadedEvent& e) { Note("GameSceneUnloaded " + e.Scene().path()); }
    void OnLevelLoaded(const orvo::LevelLoadedEvent& e) {
        Note("LevelLoaded " + (e.LevelData() ? e.LevelData()->ID() : std::string("(none)")));
    }
    void OnLevelUnloaded(const orvo::LevelUnloadedEvent&) { Note("LevelUnloaded"); }

protected:
    // Further classes, by a subclass's own handlers. Rejoin reaches them; a subclass calls its
    // own from its constructor and destructor, where the virtual calls of the base do not.
    virtual void JoinMore() {}
    virtual void LeaveMore() {}
    template <auto... Methods>
    void Listen() {
        (orvo::EventManager::RegisterHandler<Methods>(static_cast<orvo::detail::HandlerClass<Methods>*>(this)), ...);
    }
    template <auto... Methods>
    void Unlisten() {
        (orvo::EventManager::UnregisterHandler<Methods>(static_cast<orvo::detail::HandlerClass<Methods>*>(this)), ...);
    }

private:
    void Join() {
        Listen<&EventJournal::OnSceneLoaded, &EventJournal::OnSceneUnloaded, &EventJournal::OnGameSceneLoaded,
               &EventJournal::OnGameSceneUnloaded, &EventJournal::OnLevelLoaded, &EventJournal::OnLevelUnloaded>();
        JoinMore();
    }
    void Leave() {
        Unlisten<&EventJournal::OnSceneLoaded, &EventJournal::OnSceneUnloaded, &EventJournal::OnGameSceneLoaded,
                 &EventJournal::OnGameSceneUnloaded, &EventJournal::OnLevelLoaded, &EventJournal::OnLevelUnloaded>();
        LeaveMore();
    }

    std::vector<Entry> _entries;
};

}  // namespace testing_support
