// Any scene was unloaded (by the scene system or anyone else).
#pragma once

#include "framework/content/SceneEvent.h"

namespace orvo {

class SceneUnloadedEvent final : public SceneEvent<SceneUnloadedEvent> {};

}  // namespace orvo
