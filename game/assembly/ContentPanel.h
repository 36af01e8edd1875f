// The debug overlay's Content panel for `--watch`: how often the content loaded again, and while an
// edit is broken its problems (file, field, reason), as the panel over the game lists them.
#pragma once

#include <string_view>

#include "engine/platform/DebugOverlay.h"
#include "engine/scene/Ref.h"
#include "game/assembly/ContentWatch.h"

namespace house {

class ContentPanel : public engine::DebugPanel {
public:
    explicit ContentPanel(engine::Ref<ContentWatch> watch) : _watch(watch) {}

    std::string_view Title() const override { return "Content"; }
    void Draw(engine::DebugUi& ui) override;

private:
    engine::Ref<ContentWatch> _watch;
};

}  // namespace house
