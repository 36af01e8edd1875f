// The typed publish–subscribe bus every system and component talks through. A handler is a pair
// (object, member operation) registered for exactly one record class:
//
//   void OnEnable() override  { EventManager::RegisterHandler<&Tray::OnRoomSlider>(this); }
//   void OnDisable() override { EventManager::UnregisterHandler<&Tray::OnRoomSlider>(this); }
//   void OnRoomSlider(const RoomSliderEvent& e);
//
//   RoomSliderEvent::Create().Send();   // or EventManager::Send(record)
//
// Sends are synchronous, may nest, and allocate nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Context.h"
#include "engine/core/TypeName.h"
#include "framework/core/EventHandlers.h"

namespace orvo {

class EventManager {
public:
    EventManager() = delete;

    // Registers (object, Method) for the record class Method takes; registering an equal pair again
    // changes nothing.
    template <auto Method>
    requires detail::HandlerOperation<Method> && EventRecord<detail::HandlerEvent<Method>>
    static void RegisterHandler(detail::HandlerClass<Method>* object) {
        using T = detail::HandlerEvent<Method>;
        EventHandlers<T>::Instance().Register(EventHandler<T>::template Of<Method>(object),
                                              detail::OwnerAddress(object));
    }

    // Removes (object, Method) if it is registered; otherwise does nothing.
    template <auto Method>
    requires detail::HandlerOperation<Method> && EventRecord<detail::HandlerEvent<Method>>
    static void UnregisterHandler(detail::HandlerClass<Method>* object) {
        using T = detail::HandlerEvent<Method>;
        EventHandlers<T>::Instance().Unregister(EventHandler<T>::template Of<Method>(object));
    }

    // The same with a handler made beforehand (EventHandler<T>::Of<Method>(object)).
    template <EventRecord T>
    static void RegisterHandler(EventHandler<T> handler) {
        EventHandlers<T>::Instance().Register(handler, handler.object());
    }
    template <EventRecord T>
    static void UnregisterHandler(EventHandler<T> handler) {
        EventHandlers<T>::Instance().Unregister(handler);
    }

    // Delivers the record to the handlers of exactly T, newest first, before returning.
    template <EventRecord T>
    static void Send(const T& eventData) {
        EventHandlers<T>::Instance().Handle(eventData);
    }

    template <EventRecord T>
    static int HandlerCount() {
        return EventHandlers<T>::Instance().Count();
    }

    // The number of handlers still registered for object, over every record class. Call it where
    // the object goes away (OnDestroy, or the destructor of a plain object): in a debug build each
    // record class that still holds one of its handlers is an error in the log, since every
    // registration needs its unregistration. At the end of a context objects go without their
    // hooks and every list goes with them: nothing is reported then.
    template <class C>
    static int ReportHandlersOf(const C* object) {
        const void* owner = detail::OwnerAddress(object);
        const int count = CountHandlersOf(owner);
#ifndef NDEBUG
        if (count > 0 && !engine::Context::Current().IsTearingDown()) LogHandlersOf(owner, Describe(object));
#endif
        return count;
    }

    // One record class the bus has met: its handlers now and its sends so far.
    struct RecordClass {
        std::string_view name;
        int handlers = 0;
        uint64_t sends = 0;
    };
    // Every record class that has had a handler or a send, in order of first use.
    static std::vector<RecordClass> RecordClasses();

private:
    static int CountHandlersOf(const void* owner);
    static void LogHandlersOf(const void* owner, std::string_view description);

    template <class C>
    static std::string Describe(const C* object) {
        if constexpr (requires { object->name(); })
            return fmt::format("'{}' ({})", object->name(), engine::TypeName<C>());
        else
            return engine::TypeName<C>();
    }
};

}  // namespace orvo
