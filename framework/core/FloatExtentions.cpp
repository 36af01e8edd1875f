// Interpolation and remapping.
#include "framework/core/FloatExtentions.h"

#include <fmt/format.h>

#include <stdexcept>

namespace orvo {

double FloatExtentions::Lerp(float value, double start, double end) {
    if (value <= 0) return start;
    if (value >= 1) return end;
    // A NaN value fails both tests above and comes out as NaN.
    return start + (end - start) * static_cast<double>(value);
}

float FloatExtentions::Remap(float value, float from1, float to1, float from2, float to2) {
    if (from1 == to1) throw std::invalid_argument(fmt::format("Remap: the source range {}…{} is empty", from1, to1));
    // Nothing is clamped, so a value outside the source range extrapolates: 15 from 0…10 to 0…100
    // gives 150.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace orvo
