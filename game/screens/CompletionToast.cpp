// The house-complete toast.
#include "game/screens/CompletionToast.h"

#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/ui/ToastMessageWindow.h"
#include "framework/windows/IWindowExtentions.h"
#include "framework/windows/WindowSystem.h"
#include "game/house/EndSequenceEvent.h"

namespace house {

// Answers each EndSequenceEvent with a toast while the component is enabled. Enabling registers
// the handler and disabling removes it, so the two must stay paired.
void CompletionToast::OnEnable() { orvo::EventManager::RegisterHandler<&CompletionToast::OnEndSequence>(this); }

void CompletionToast::OnDisable() { orvo::EventManager::UnregisterHandler<&CompletionToast::OnEndSequence>(this); }

void CompletionToast::OnEndSequence(const EndSequenceEvent& /*endSequenceEvent*/) {
    auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>();
    // ForceGet makes the toast window when none exists yet; without a window system the event
    // passes silently.
    auto* toast = windows ? windows->ForceGet<orvo::ToastMessageWindow>() : nullptr;
    if (!toast) return;
    orvo::Show(toast);
    toast->ShowPanel(MESSAGE);
}

}  // namespace house
