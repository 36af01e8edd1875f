// A handler of one event record class: two words, the receiving object and a function made for one
// member operation. Two handlers made from the same (object, operation) pair are equal, which is
// what lets an unregistration find the registration it undoes.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace orvo {

template <class TSelf>
class CustomEvent;

// A record class T is final and derives from CustomEvent<T>. Final, because a record derived from
// another would be delivered to the other's handlers by the Send() it inherits; dispatch is by the
// exact class.
template <class T>
concept EventRecord = requires {
    typename T::EventType;
}
&&std::same_as<typename T::EventType, T>&& std::derived_from<T, CustomEvent<T>>&& std::is_final_v<T>;

namespace detail {

// Reads the receiving class and the record class off a member operation's type.
template <class TMethod>
struct HandlerMethod {
    static constexpr bool valid = false;
};
template <class C, class E>
struct HandlerMethod<void (C::*)(const E&)> {
    static constexpr bool valid = true;
    using Class = C;
    using Event = E;
};
template <class C, class E>
struct HandlerMethod<void (C::*)(const E&) noexcept> : HandlerMethod<void (C::*)(const E&)> {};
template <class C, class E>
struct HandlerMethod<void (C::*)(const E&) const> {
    static constexpr bool valid = true;
    using Class = const C;
    using Event = E;
};
template <class C, class E>
struct HandlerMethod<void (C::*)(const E&) const noexcept> : HandlerMethod<void (C::*)(const E&) const> {};

template <auto Method>
concept HandlerOperation = HandlerMethod<decltype(Method)>::valid;

template <auto Method>
using HandlerClass = typename HandlerMethod<decltype(Method)>::Class;
template <auto Method>
using HandlerEvent = typename HandlerMethod<decltype(Method)>::Event;

// The address of the whole object, whichever base a pointer names, so that a check by object finds
// handlers registered through any of its classes.
template <class C>
const void* OwnerAddress(const C* object) {
    if constexpr (std::is_polymorphic_v<C>)
        return dynamic_cast<const void*>(object);
    else
        return static_cast<const void*>(object);
}

}  // namespace detail

template <class T>
class EventHandlers;

template <class T>
class EventHandler {
public:
    // Calls the handler at place − 1 of the list and then every one below it, newest first,
    // reading the list afresh at every step, and returns the place it stopped at: 0 at the end.
    // One function per operation: a run of handlers made for the same operation costs one
    // indirect call with the operation's body inlined for each. The next run is entered by a tail
    // call, which an optimising compiler makes a jump; every kMaxChain runs the walk returns to the
    // sender's loop instead, so a compiler that makes it a real call never nests deeper than that.
    using Walk = size_t (*)(const std::vector<EventHandler>& list, size_t place, const T& eventData, unsigned chain);
    static constexpr unsigned kMaxChain = 32;

    // The handler that calls (object->*Method)(eventData). Method takes `const T&`.
    template <auto Method>
    requires detail::HandlerOperation<Method> && std::same_as<detail::HandlerEvent<Method>, T>
    static EventHandler Of(detail::HandlerClass<Method>* object) {
        return EventHandler(const_cast<void*>(static_cast<const void*>(object)), &Run<Method>);
    }

    bool operator==(const EventHandler&) const = default;

    const void* object() const { return _object; }

private:
    friend class EventHandlers<T>;

    EventHandler(void* object, Walk walk) : _object(object), _walk(walk) {}

    // What the list keeps in the place of a handler removed during a send: it does nothing, and
    // no handler made by Of equals it.
    static EventHandler Removed() { return EventHandler(nullptr, &Skip); }
    static size_t Skip(const std::vector<EventHandler>&, size_t place, const T&, unsigned) { return place - 1; }

    // Its address is the operation's half of the identity. The list does not shrink during a
    // send, so every place below place stays.
    template <auto Method>
    static size_t Run(const std::vector<EventHandler>& list, size_t place, const T& eventData, unsigned chain) {
        for (;;) {
            --place;
            (static_cast<detail::HandlerClass<Method>*>(list[place]._object)->*Method)(eventData);
            if (place == 0) [[likely]]
                return 0;
            const Walk next = list[place - 1]._walk;
            if (next != &Run<Method>) return chain < kMaxChain ? next(list, place, eventData, chain + 1) : place;
        }
    }

    void* _object;
    Walk _walk;
};

}  // namespace orvo
