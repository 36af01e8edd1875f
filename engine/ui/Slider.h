// A value between a minimum and a maximum, shown by a fill rectangle whose right anchor follows the
// value's fraction of the range (a progress bar). Set from code; a change notifies the listeners.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ListenerList.h"

namespace engine::ui {

class RectTransform;

class Slider : public engine::Component {
public:
    ListenerList<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    // Throws std::invalid_argument unless min <= max, both finite. The value is clamped into it.
    void SetRange(float min, float max);

    float value() const { return _value; }
    // Clamped into the range; notifies only when the value changes. NaN throws.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    RectTransform* fillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* fill);

private:
    bool Assign(float value);
    void UpdateFill();

    float _min = 0;
    float _max = 1;
    float _value = 0;
    engine::Ref<RectTransform> _fill;
};

}  // namespace engine::ui
