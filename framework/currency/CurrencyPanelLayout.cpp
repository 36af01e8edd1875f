// The ready-made currency panel.
#include "framework/currency/CurrencyPanelLayout.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/windows/WindowLayout.h"

namespace orvo {

// Puts a background, an icon and an amount label under one object, then adds the handler and hands
// it the currency, the label and the icon. The object stays inactive until those fields are set,
// because the handler's OnEnable reads them to fill in the text and sprite and to subscribe.
CurrencyPanelHandler* CurrencyPanelLayout::Build(engine::Transform& parent, std::shared_ptr<CurrencyData> data,
                                                 glm::vec2 anchor, glm::vec2 position) {
    engine::SceneObject* object = WindowLayout::Place(parent, "CurrencyPanel", anchor, position, SIZE);
    // Made inactive and switched on last, so the panel is enabled with all of its parts.
    object->SetActive(false);
    WindowLayout::Panel(object->transform(), "Background", {0.5f, 0.5f}, {0, 0}, SIZE, "pill", WindowLayout::BAR);
    engine::ui::Image* icon = WindowLayout::Panel(object->transform(), "Icon", {0, 0.5f}, {ICON_SIZE / 2 + 8, 0},
                                                  {ICON_SIZE, ICON_SIZE}, "circle", engine::colors::White);
    // The width is 240 - 60 - 24 = 156 and the centre lies 34 right of the middle. With centred
    // pivots the text spans 76 to 232, 8 clear of the icon, which ends at 68, and 8 clear of the
    // right edge.
    engine::SceneObject* amount = WindowLayout::Place(object->transform(), "Amount", {0.5f, 0.5f},
                                                      {ICON_SIZE / 2 + 4, 0}, {SIZE.x - ICON_SIZE - 24, SIZE.y});
    engine::ui::Text* label = WindowLayout::Caption(amount->transform(), "0", 40);
    label->SetCharacterSpacing(0);
    auto* panel = object->AddComponent<CurrencyPanelHandler>();
    panel->currencyData = std::move(data);
    panel->currencyText = label;
    panel->currencyImage = icon;
    object->SetActive(true);
    return panel;
}

}  // namespace orvo
