// Lets a routine wait for the next record of one class, then read it:
//
//   EnumerableEventAwaiter<TutorialAppearingCompletedEvent> appeared;
//   co_await appeared.AwaitPhase();
//   std::optional<TutorialAppearingCompletedEvent> e = appeared.RetrieveData();
//
// Keep the awaiter alive while the routine waits on it (a member of the component that runs the
// routine); a wait whose awaiter is destroyed ends at its next check.
#pragma once

#include <memory>
#include <optional>

#include "engine/routine/Routine.h"
#include "framework/core/EventManager.h"

namespace orvo {

template <EventRecord T>
class EnumerableEventAwaiter {
public:
    // Registers the listener: records sent from now on are caught, even before anyone waits.
    EnumerableEventAwaiter() : _listener(std::make_shared<Listener>()) {
        EventManager::RegisterHandler<&Listener::DummyListener>(_listener.get());
    }
    // Stops listening: a handler may not outlive the object it calls.
    ~EnumerableEventAwaiter() {
        EventManager::UnregisterHandler<&Listener::DummyListener>(_listener.get());
        _listener->awaiterGone = true;
    }
    EnumerableEventAwaiter(const EnumerableEventAwaiter&) = delete;
    EnumerableEventAwaiter& operator=(const EnumerableEventAwaiter&) = delete;

    // A routine that checks once per frame (and once when started) until a record has arrived,
    // then stops listening and ends.
    engine::Routine AwaitPhase() { return Wait(_listener); }

    // Stops listening and returns the last record received, or std::nullopt if none arrived.
    std::optional<T> RetrieveData() {
        EventManager::UnregisterHandler<&Listener::DummyListener>(_listener.get());
        return _listener->_eventToAwait;
    }

private:
    struct Listener {
        std::optional<T> _eventToAwait;
        bool _hasTriggered = false;
        bool awaiterGone = false;
        void DummyListener(const T& dummyData) {
            _eventToAwait = dummyData;
            _hasTriggered = true;
        }
    };

    static engine::Routine Wait(std::shared_ptr<Listener> listener) {
        while (!listener->_hasTriggered) {
            if (listener->awaiterGone) co_return;
            co_await engine::NextFrame{};
        }
        EventManager::UnregisterHandler<&Listener::DummyListener>(listener.get());
    }

    std::shared_ptr<Listener> _listener;
};

}  // namespace orvo
