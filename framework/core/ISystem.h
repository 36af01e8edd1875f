// The start-up and tear-down contract of every system.
#pragma once

namespace orvo {

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void Initialize() = 0;
    virtual void DeInitialize() = 0;
};

}  // namespace orvo
