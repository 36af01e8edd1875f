// The handler list of one event record class, kept for the whole context and walked newest first
// by index, so a handler may register or unregister handlers, and send, while it is being called.
#pragma once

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
    static EventHandlers& Instance() { return engine::ContextState<EventHandlers>(); }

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

    // Removes the equal handler if it is listed; otherwise does nothing.
    void Unregister(EventHandler<T> handler) {
        const int index = IndexOf(handler);
        if (index < 0) return;
        _handlers.erase(_handlers.begin() + index);
        _owners.erase(_owners.begin() + index);
        // A running walk that has yet to reach positions below the removed one would now find each
        // of them one place lower: move its position down too, so none is skipped or called twice.
        for (Walk* walk = _walks; walk; walk = walk->outer)
            if (index < walk->position) --walk->position;
    }

    // Calls every handler, newest first. The count is taken once, so handlers registered during the
    // walk wait for the next send; the list is read afresh at every step. A handler's exception
    // ends the walk and reaches the sender.
    void Handle(const T& eventData) {
        ++_sends;
        Walk walk{static_cast<int>(_handlers.size()) - 1, _walks};
        _walks = &walk;
        WalkScope scope{*this, walk};
        for (; walk.position >= 0; --walk.position) {
            if (walk.position >= static_cast<int>(_handlers.size())) continue;  // the list was cleared
            // Copied first: the handler may grow the list and move its storage.
            const EventHandler<T> handler = _handlers[static_cast<size_t>(walk.position)];
            handler(eventData);
        }
    }

    int Count() const { return static_cast<int>(_handlers.size()); }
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
    // One per send in progress of this class, innermost first (sends of one class may nest).
    struct Walk {
        int position;
        Walk* outer;
    };
    struct WalkScope {
        EventHandlers& list;
        Walk& walk;
        ~WalkScope() { list._walks = walk.outer; }
    };

    int IndexOf(EventHandler<T> handler) const {
        for (size_t i = 0; i < _handlers.size(); ++i)
            if (_handlers[i] == handler) return static_cast<int>(i);
        return -1;
    }

    // In order of registration. The owners (whole-object addresses, for the leak check) are kept
    // apart so the walk reads a packed array of two-word handlers.
    std::vector<EventHandler<T>> _handlers;
    std::vector<const void*> _owners;
    Walk* _walks = nullptr;
    uint64_t _sends = 0;
};

}  // namespace orvo
