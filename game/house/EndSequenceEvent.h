// Every room the level made is completed: the end sequence may start. The room manager sends it
// once per level.
#pragma once

#include "framework/core/CustomEvent.h"

namespace house {

class EndSequenceEvent final : public orvo::CustomEvent<EndSequenceEvent> {
public:
    static EndSequenceEvent Create() { return EndSequenceEvent(); }
};

}  // namespace house
