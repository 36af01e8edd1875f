// The registry of every record class's handler list, behind the leak check and the process reset.
#include "framework/core/EventManager.h"

#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace orvo {
namespace detail {
namespace {

struct HandlerLists {
    std::vector<HandlerListBase*> lists;
};

std::vector<HandlerListBase*>& AllLists() { return engine::ContextState<HandlerLists>().lists; }

}  // namespace

void HandlerListBase::Enlist(HandlerListBase* list) {
    // Once there are handlers at all, every destroyed component is checked for leftovers.
    if (AllLists().empty())
        engine::World::Get().AddDestroyListener(
            [](engine::Component& c) { EventManager::ReportHandlersOf(static_cast<const engine::Component*>(&c)); });
    AllLists().push_back(list);
}

}  // namespace detail

int EventManager::CountHandlersOf(const void* owner) {
    int count = 0;
    for (const detail::HandlerListBase* list : detail::AllLists()) count += list->CountOwnedBy(owner);
    return count;
}

std::vector<EventManager::RecordClass> EventManager::RecordClasses() {
    std::vector<RecordClass> classes;
    for (const detail::HandlerListBase* list : detail::AllLists())
        classes.push_back({list->EventName(), list->HandlerCount(), list->SendCount()});
    return classes;
}

void EventManager::LogHandlersOf(const void* owner, std::string_view description) {
    for (const detail::HandlerListBase* list : detail::AllLists()) {
        const int count = list->CountOwnedBy(owner);
        if (count == 0) continue;
        engine::Log::Error("{} goes away with {} handler(s) for {} still registered; unregister them first.",
                           description, count, list->EventName());
    }
}

}  // namespace orvo
