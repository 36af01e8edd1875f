// The kinds of sound effect the UI and scene objects ask for.
#pragma once

namespace orvo {

enum class SoundType {
    None = 0,
    ButtonClick = 1,
    ToggleButtonEnabled = 2,
    ToggleButtonDisabled = 3,
    CurrencyUpdate = 4
};

}  // namespace orvo
