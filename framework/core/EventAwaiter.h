// Lets a task wait for the next record of one class instead of registering a handler by hand:
//
//   EventAwaiter<LevelLoadedEvent> loaded;             // listening from here on
//   std::optional<LevelLoadedEvent> e = co_await loaded.AwaitPhase(token);
//   if (!e) co_return;                                 // cancelled
//
// The wait yields std::nullopt when cancelled, and also when the awaiter is destroyed while the
// wait still runs (it ends at its next check).
#pragma once

#include <memory>
#include <optional>

#include "engine/routine/Task.h"
#include "framework/core/EventManager.h"

namespace orvo {

template <EventRecord T>
class EventAwaiter {
public:
    // Registers the listener: records sent from now on are caught, even before anyone waits.
    EventAwaiter() : _listener(std::make_shared<Listener>()) {
        EventManager::RegisterHandler<&Listener::DummyListener>(_listener.get());
    }
    ~EventAwaiter() {
        EventManager::UnregisterHandler<&Listener::DummyListener>(_listener.get());
        _listener->awaiterGone = true;
    }
    EventAwaiter(const EventAwaiter&) = delete;
    EventAwaiter& operator=(const EventAwaiter&) = delete;

    // Completes, checking once per frame in the update step (and once at the call), with the last
    // record received, and stops listening; or, when the token is cancelled first, with
    // std::nullopt and goes on listening until the awaiter is destroyed.
    engine::Task<std::optional<T>> AwaitPhase(engine::CancellationToken token = {}) {
        return Wait(_listener, std::move(token));
    }

private:
    // Lives as long as the awaiter or a wait on it, so a wait never reads a destroyed awaiter.
    struct Listener {
        std::optional<T> _eventToAwait;
        bool _hasTriggered = false;
        bool awaiterGone = false;
        void DummyListener(const T& dummyData) {
            _eventToAwait = dummyData;  // a later record replaces an earlier one
            _hasTriggered = true;
        }
    };

    static engine::Task<std::optional<T>> Wait(std::shared_ptr<Listener> listener, engine::CancellationToken token) {
        while (true) {
            if (token.IsCancellationRequested() || listener->awaiterGone) co_return std::nullopt;
            if (listener->_hasTriggered) {
                EventManager::UnregisterHandler<&Listener::DummyListener>(listener.get());
                co_return listener->_eventToAwait;
            }
            co_await engine::NextFrame{};
        }
    }

    std::shared_ptr<Listener> _listener;
};

}  // namespace orvo
