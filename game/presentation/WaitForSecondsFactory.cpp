// The cache lives in the engine context, so every world starts with an empty one.
#include "game/presentation/WaitForSecondsFactory.h"

#include <algorithm>

#include "engine/core/Context.h"

namespace house {

const engine::Seconds& WaitForSecondsFactory::GetWaitForSeconds(int milliseconds) {
    auto& list = engine::ContextState<Cache>()._waitForSecondsList;
    auto it = list.find(milliseconds);
    if (it == list.end())
        it = list.emplace(milliseconds, engine::Seconds{static_cast<float>(std::max(0, milliseconds)) / 1000.0f}).first;
    return it->second;
}

}  // namespace house
