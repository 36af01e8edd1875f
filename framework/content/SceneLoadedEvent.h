// Any scene was loaded (by the scene system or anyone else).
#pragma once

#include "framework/content/SceneEvent.h"

namespace orvo {

class SceneLoadedEvent final : public SceneEvent<SceneLoadedEvent> {};

}  // namespace orvo
