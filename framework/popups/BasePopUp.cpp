// The pop-up base: the background tap and the self-destruction once hidden.
#include "framework/popups/BasePopUp.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace orvo {

engine::ui::RectTransform* BasePopUp::contentsRectTransform() {
    if (!_contentsRectTransform && transform().childCount() > 0)
        _contentsRectTransform = dynamic_cast<engine::ui::RectTransform*>(transform().GetChild(0));
    return _contentsRectTransform.Get();
}

engine::ui::Graphic* BasePopUp::backgroundGraphic() {
    if (!_backGroundGraphic) _backGroundGraphic = GetComponent<engine::ui::Graphic>();
    return _backGroundGraphic.Get();
}

engine::ui::Button* BasePopUp::backgroundButton() {
    if (!_backgroundButton) _backgroundButton = GetComponentInChildren<engine::ui::Button>(true);
    return _backgroundButton.Get();
}

void BasePopUp::Initialize() {
    if (engine::ui::Button* button = backgroundButton())
        button->onClick.AddListener(this, &BasePopUp::BackgroundClicked);
}

void BasePopUp::BackgroundClicked() { OnBackgroundTap(); }

void BasePopUp::OnBackgroundTap() { Disappear(std::nullopt, std::nullopt, false); }

void BasePopUp::OnDisappearingComplete() {
    BaseWindow::OnDisappearingComplete();
    if (destroyCoroutine.IsRunning()) return;
    // An inactive pop-up runs no routine; plain destruction waits for the end of the frame too.
    if (!sceneObject().activeInHierarchy()) {
        engine::Destroy(&sceneObject());
        return;
    }
    destroyCoroutine = StartRoutine(DestroyAtEndOfFrame());
}

engine::Routine BasePopUp::DestroyAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // Destruction at the end of the frame comes right after this phase, in the same frame.
    engine::Destroy(&sceneObject());
    destroyCoroutine = {};
}

}  // namespace orvo
