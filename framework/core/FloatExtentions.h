// Clamped interpolation and range remapping.
#pragma once

namespace orvo {

class FloatExtentions {
public:
    // value clamped to 0…1, then start + (end − start) × value. Exactly start at or below 0 and
    // exactly end at or above 1 (the formula alone can miss end by a rounding).
    static double Lerp(float value, double start, double end);

    // (value − from1) / (to1 − from1) × (to2 − from2) + from2. An empty source range
    // (from1 == to1) is an std::invalid_argument.
    static float Remap(float value, float from1, float to1, float from2, float to2);
};

}  // namespace orvo
