// Slider value, range and fill.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Keeps the value inside the range and the fill in step with it. Changes pass through Assign,
// which stores the value and moves the fill before listeners are told.
void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || min > max)
        throw std::invalid_argument("Slider range needs a finite minimum not above the maximum");
    _min = min;
    _max = max;
    // An unchanged value can still need a new fill: value 1 going from range 0..1 to 0..2 drops
    // the fraction from 1 to 0.5.
    if (Assign(_value))
        onValueChanged.Invoke(_value);
    else
        UpdateFill();
}

bool Slider::Assign(float value) {
    if (std::isnan(value)) throw std::invalid_argument("Slider value is not a number");
    value = std::clamp(value, _min, _max);
    if (value == _value) return false;
    _value = value;
    UpdateFill();
    return true;
}

void Slider::SetValue(float value) {
    if (Assign(value)) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) { Assign(value); }

// An empty range would otherwise divide by zero.
float Slider::normalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float fraction) {
    if (std::isnan(fraction)) throw std::invalid_argument("Slider value is not a number");
    SetValue(_min + (_max - _min) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* fill = _fill.Get();
    if (!fill) return;
    // The vertical anchors are passed back unchanged; only the horizontal ones belong to the
    // slider.
    fill->SetAnchors({0, fill->anchorMin().y}, {normalizedValue(), fill->anchorMax().y});
}

}  // namespace engine::ui
