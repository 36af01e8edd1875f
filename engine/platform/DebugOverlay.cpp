// Opening and closing the overlay.
#include "engine/platform/DebugOverlay.h"

#include "engine/scene/FrameStats.h"

namespace engine {

void DebugOverlay::SetOpen(bool open) {
    _open = open;
    FrameStats::Get().SetEnabled(open);
}

}  // namespace engine
