// Layer index checks: a wrong index is a programming error the caller hears about at once.
#include "engine/physics/LayerMask.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {
void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::LayerCount)
        throw std::out_of_range("layer " + std::to_string(layer) + " does not exist; layers are 0 to 31");
}
}  // namespace

LayerMask LayerMask::FromLayer(int layer) {
    CheckLayer(layer);
    return LayerMask(1u << layer);
}

LayerMask LayerMask::FromLayers(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers) mask = mask | FromLayer(layer);
    return mask;
}

bool LayerMask::Contains(int layer) const {
    CheckLayer(layer);
    return ContainsUnchecked(layer);
}

}  // namespace engine
