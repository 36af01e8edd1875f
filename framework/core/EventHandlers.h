// The handler list of one event record class, kept for the whole context and walked newest first
// by index, so a handler may register or unregister handlers, and send, while it is being called.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/TypeName.h"
#include "framework/core/EventHandler.h"

namespace orvo {
namespace detail {

// What the bus needs of every list without knowing its record class: the leak check, and the
// counts the developer's overlay shows.
class HandlerListBase {
public:
    virtual int CountOwnedBy(const void* owner) const = 0;
    virtual const std::string& EventName() const = 0;
    virtual int HandlerCount() const = 0;
    // Records of this class sent since the list was made.
    virtual uint64_t SendCount() const = 0;

protected:
    ~HandlerListBase() = default;
    // Lists the new list for the leak check.
    static void Enlist(HandlerListBase* list);
};

}  // namespace detail

template <class T>
class EventHandlers final : public detail::HandlerListBase {
public:
    // The context's list of T, made empty on first use and kept for the rest of the context.
    [[gnu::always_inline]] static EventHandlers& Instance() { return engine::ContextState<EventHandlers>(); }

    EventHandlers() { Enlist(this); }
    EventHandlers(const EventHandlers&) = delete;
    EventHandlers& operator=(const EventHandlers&) = delete;

    // Appends the handler unless an equal one is already listed. owner is the receiving object's
    // whole address, for the leak check.
    void Register(EventHandler<T> handler, const void* owner) {
        if (IndexOf(handler) >= 0) return;
        _handlers.push_back(handler);
        _owners.push_back(owner);
    }

    // Removes the equal handler if it is listed; otherwise does nothing. While a send of T runs,
    // its place stays, holding a handler that does nothing, so that no place a walk has yet to
    // reach moves: the places are given up when the outermost send of T ends.
    void Unregister(EventHandler<T> handler) {
        const int index = IndexOf(handler);
        if (index < 0) return;
        const auto at = static_cast<size_t>(index);
        if (Sending()) {
            _handlers[at] = EventHandler<T>::Removed();
            _owners[at] = nullptr;
            ++_removed;
            return;
        }
        _handlers.erase(_handlers.begin() + index);
        _owners.erase(_owners.begin() + index);
    }

    // Calls every handler, newest first. The count is taken once, so handlers registered during the
    // walk wait for the next send; the list is read afresh at every step. A handler's exception
    // ends the walk and reaches the sender.
    void Handle(const T& eventData) {
        ++_sends;
        const SendEnd end{*this};
        for (size_t place = _handlers.size(); place > 0;)
            place = _handlers[place - 1]._walk(_handlers, place, eventData, 0);
    }

    int Count() const { return static_cast<int>(_handlers.size() - _removed); }
    bool Contains(EventHandler<T> handler) const { return IndexOf(handler) >= 0; }

    int CountOwnedBy(const void* owner) const override {
        int count = 0;
        for (const void* listed : _owners) count += listed == owner;
        return count;
    }
    const std::string& EventName() const override { return engine::TypeName<T>(); }
    int HandlerCount() const override { return Count(); }
    uint64_t SendCount() const override { return _sends; }

private:
    // Ends a send of T, also when a handler's exception ends it. Sends may nest: one is running
    // while fewer have ended than begun, and the last to end gives up the places of the handlers
    // removed meanwhile. Counting both ends keeps the send itself to two additions.
    struct SendEnd {
        EventHandlers& list;
        ~SendEnd() {
            ++list._ended;
            if (list._removed > 0 && !list.Sending()) [[unlikely]]
                list.GiveUpRemovedPlaces();
        }
    };
    bool Sending() const { return _ended != _sends; }

    void GiveUpRemovedPlaces() {
        size_t kept = 0;
        for (size_t i = 0; i < _handlers.size(); ++i) {
            if (_handlers[i] == EventHandler<T>::Removed()) continue;
            _handlers[kept] = _handlers[i];
            _owners[kept] = _owners[i];
            ++kept;
        }
        _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(kept), _handlers.end());
        _owners.erase(_owners.begin() + static_cast<std::ptrdiff_t>(kept), _owners.end());
        _removed = 0;
    }

    // A removed handler's place never matches: no registered handler equals the placeholder.
    int IndexOf(EventHandler<T> handler) const {
        for (size_t i = 0; i < _handlers.size(); ++i)
            if (_handlers[i] == handler) return static_cast<int>(i);
        return -1;
    }

    // In order of registration. The owners (whole-object addresses, for the leak check) are kept
    // apart so the walk reads a packed array of two-word handlers.
    std::vector<EventHandler<T>> _handlers;
    std::vector<const void*> _owners;
    size_t _removed = 0;  // places holding a removed handler, until the outermost send ends
    uint64_t _sends = 0;  // begun
    uint64_t _ended = 0;
};

}  // namespace orvo
