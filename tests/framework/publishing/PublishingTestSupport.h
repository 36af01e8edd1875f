// What the publishing tests share: an ad service that answers as the test sets it and records
// every call, a toast template, and a fixture whose clock steps in exact quarter seconds.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Orvo.h"
#include "framework/publishing/IAdService.h"
#include "framework/ui/ToastMessageWindow.h"
#include "framework/windows/WindowSystem.h"
#include "support/WorldTest.h"

namespace publishing_test {

// Answers come from the two public flags, and every override except SetRewardedResultCallback adds
// a line to calls, so a test can check the order as well as the number. Showing an ad only records
// the call. Nothing here invokes resultCallback, so a test that needs a result must invoke it
// itself.
class ScriptedAdService : public orvo::IAdService {
public:
    bool rewardedAvailable = true;
    bool interstitialReady = true;
    std::vector<std::string> calls;
    RewardedResultCallback resultCallback;

    void Initialize(const std::string& applicationKey, bool debugLogging) override {
        // The quotes keep an empty key visible in the record. Key "abc" with logging on gives
        // Initialize key='abc' debug=on.
        calls.push_back("Initialize key='" + applicationKey + "' debug=" + (debugLogging ? "on" : "off"));
    }
    void SetRewardedResultCallback(RewardedResultCallback callback) override { resultCallback = std::move(callback); }
    bool IsRewardedVideoAvailable() override {
        calls.emplace_back("IsRewardedVideoAvailable");
        return rewardedAvailable;
    }
    void ShowRewardedVideo() override { calls.emplace_back("ShowRewardedVideo"); }
    bool IsInterstitialReady() override {
        calls.emplace_back("IsInterstitialReady");
        return interstitialReady;
    }
    void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }

    // Compares whole strings, so an Initialize call is counted only when the key and the debug
    // state are spelled out too.
    int CountOf(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
};

inline engine::Template ToastTemplate() {
    return engine::Template::Make<orvo::ToastMessageWindow, engine::ui::RectTransform>(
        "ToastMessageWindow", [](engine::SceneObject& root) {
            root.AddComponent<engine::ui::Canvas>();
            root.AddComponent<engine::ui::CanvasGroup>();
            auto* panel = engine::SceneObject::Create<engine::ui::RectTransform>("Panel", &root.transform());
            auto* text = engine::SceneObject::Create<engine::ui::RectTransform>("Text", &panel->transform());
            auto* window = root.AddComponent<orvo::ToastMessageWindow>();
            window->textCanvasGroup = panel->AddComponent<engine::ui::CanvasGroup>();
            // The cast is unchecked and holds because Panel was created with a RectTransform as
            // its transform.
            window->textPanelRectTransform = static_cast<engine::ui::RectTransform*>(&panel->transform());
            window->toastText = text->AddComponent<engine::ui::Text>();
        });
}

class PublishingTest : public testing_support::WorldTest {
protected:
    // A power of two, so sums of steps carry no rounding error: four steps make exactly 1.0.
    static constexpr float STEP = 0.25f;

    PublishingTest() {
        engine::HeadlessSettings settings;
        settings.fixedDelta = STEP;
        settings.dataFolder = dataFolder().string();
        // The restart comes before the window system is made, so that the object belongs to the
        // world running with these settings.
        Restart(settings);
        auto* windows = engine::SceneObject::Create("WindowSystem")->AddComponent<orvo::WindowSystem>();
        windows->windowPrefabs = {ToastTemplate()};
    }

    // The message of the toast window, or none when no toast was ever made.
    static std::optional<std::string> ToastText() {
        auto* toast = engine::FindObjectOfType<orvo::ToastMessageWindow>();
        // A toast whose text is empty gives an empty string, which stays distinct from none. A
        // window without a text component counts as none.
        if (!toast || !toast->toastText) return std::nullopt;
        return toast->toastText->text();
    }
};

}  // namespace publishing_test
