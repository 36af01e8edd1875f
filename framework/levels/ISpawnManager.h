// Puts up a level's content from its record and takes it down again. A manager of a base record
// class serves records of derived classes too (they bind to its Spawn).
#pragma once

namespace orvo {

template <class T>
class ISpawnManager {
public:
    virtual ~ISpawnManager() = default;
    virtual void Spawn(const T& data) = 0;
    virtual void Despawn() = 0;
};

}  // namespace orvo
