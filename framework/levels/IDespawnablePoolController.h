// A pool controller whose handed-out copies can all be taken back at once.
#pragma once

namespace orvo {

class IDespawnablePoolController {
public:
    virtual ~IDespawnablePoolController() = default;
    virtual void DespawnAll() = 0;
};

}  // namespace orvo
