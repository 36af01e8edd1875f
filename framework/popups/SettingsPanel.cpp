// The settings button's action.
#include "framework/popups/SettingsPanel.h"

#include "framework/core/Orvo.h"
#include "framework/popups/PopUpSystem.h"
#include "framework/popups/SettingsPopUp.h"

namespace orvo {

// guide: open-popup
void SettingsPanel::_OpenSettingsPopUp() {
    if (SettingsPopUp* popUp = Orvo::GetSystem<PopUpSystem>()->ForceGet<SettingsPopUp>(nullptr))
        popUp->Appear(std::nullopt, std::nullopt);
}
// guide: end open-popup

}  // namespace orvo
