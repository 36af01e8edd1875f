// A set of the 32 scene-object layers as a bit mask. Ray casts, overlap queries and cameras take
// only what lies on the layers the mask holds.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

class LayerMask {
public:
    static constexpr int LayerCount = 32;

    constexpr LayerMask() = default;  // holds no layer
    constexpr explicit LayerMask(uint32_t bits) : _bits(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // Layer indices 0 to 31; any other index throws std::out_of_range naming it.
    static LayerMask FromLayer(int layer);
    static LayerMask FromLayers(std::initializer_list<int> layers);

    constexpr uint32_t value() const { return _bits; }
    // Throws std::out_of_range for an index outside 0 to 31, which no object can be on.
    bool Contains(int layer) const;
    // Contains without the range check, for queries that read a layer the scene object guarantees.
    constexpr bool ContainsUnchecked(int layer) const { return (_bits >> layer) & 1u; }
    constexpr bool IsEmpty() const { return _bits == 0; }

    LayerMask With(int layer) const { return *this | FromLayer(layer); }
    LayerMask Without(int layer) const { return *this & ~FromLayer(layer); }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a._bits | b._bits); }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a._bits & b._bits); }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a._bits); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    uint32_t _bits = 0;
};

}  // namespace engine
