// The window's `--watch`: every half second of real time it asks ContentReload whether the content
// folder changed; while an edit is broken, a panel over the game lists its problems (file, field,
// reason) and the running level plays on; a good edit takes the panel away. Lives across scenes.
//
//   auto* watch = engine::SceneObject::Create("Content Watch")->AddComponent<house::ContentWatch>();
//   watch->Watch(contentFolder, content);
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/assembly/ContentReload.h"

namespace house {

class ContentWatch : public engine::Component {
public:
    static constexpr double CHECK_SECONDS = 0.5;
    // Problems listed on the panel; the rest are counted on its last line.
    static constexpr size_t SHOWN_PROBLEMS = 14;
    static constexpr const char* TITLE = "The content has problems; the running level stays";

    void Watch(std::filesystem::path folder, std::shared_ptr<const GameContent> content);
    const ContentReload* reload() const { return _reload ? &*_reload : nullptr; }
    // The problems panel while it shows, else null.
    engine::SceneObject* panel() const { return _panel.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowProblems();
    void HideProblems();

    std::optional<ContentReload> _reload;
    double _nextCheck = 0;
    engine::Ref<engine::SceneObject> _panel;
};

}  // namespace house
