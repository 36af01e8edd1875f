// The list of reset actions.
#include "engine/core/ProcessState.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<std::function<void()>>& Actions() {
    static std::vector<std::function<void()>> actions;
    return actions;
}
}  // namespace

void ProcessState::OnReset(std::function<void()> action) { Actions().push_back(std::move(action)); }

void ProcessState::ResetAll() {
    auto& actions = Actions();
    // An action may register further actions (a registry created while another resets); index walk.
    for (size_t i = actions.size(); i-- > 0;) actions[i]();
    Time::Reset();
    Application::Reset();
    Log::Reset();
}

}  // namespace engine
