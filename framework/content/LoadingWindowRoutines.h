// The loading window's show and hide around a load, shared by every ILoadingApperable (the scene
// system and the level controllers behave alike).
#pragma once

#include "engine/routine/Routine.h"
#include "framework/content/LoadingType.h"

namespace orvo {

class LoadingWindow;

// The window system's loading window, made from its template when there is none yet; null (with
// the window system's error) when no template is listed.
LoadingWindow* ForceGetLoadingWindow();

// InAndOut, InOnly: Appear, then wait frame by frame until the window is visible. Otherwise, or
// without a window, ends at once.
engine::Routine AppearLoadingWindowRoutine(LoadingWindow* loadingWindow, LoadingType loadingType);
// InAndOut, OutOnly: Disappear (the object stays active), then wait until it is no longer visible.
engine::Routine DisappearLoadingWindowRoutine(LoadingWindow* loadingWindow, LoadingType loadingType);

}  // namespace orvo
