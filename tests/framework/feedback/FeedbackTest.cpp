// Feedback bubbles: the show's timings with the defaults and with few swings, the shrinking exit,
// the return to the pool and a clean reuse, the text's spacing tween kept off a reused copy, the
// emoji faces, and the templates and canvas the system makes bubbles from.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Orvo.h"
#include "framework/feedback/EmojiFeedback.h"
#include "framework/feedback/FeedbackSystem.h"
#include "framework/feedback/IFeedbackExtentions.h"
#include "framework/feedback/TextFeedback.h"
#include "framework/support/ProbeSystem.h"
#include "framework/ui/StaticMainCanvas.h"
#include "framework/windows/IWindowExtentions.h"

namespace {

using orvo::EmojiFeedback;
using orvo::EmojiType;
using orvo::FeedbackSystem;
using orvo::TextFeedback;
using F = orvo::IFeedbackExtentions;

// Swings of 0.05 s are four frames.
constexpr float kFrame = 1.0f / 80;

// Builds small bubble templates in code, plays bubbles made from them at 80 frames a second, and
// compares what each frame shows with the expected timings. The fixture gives the templates to the
// feedback system; Play shows a bubble and records one Sample per frame until it is back in the
// pool, and At and ReturnedAt read those records. The pool hands the same copy out again, so
// several tests keep a pointer to a returned bubble and compare it with the next one created.
template <class TBubble>
engine::Template Bubble(const char* name) {
    return engine::Template::Make<TBubble, engine::ui::RectTransform>(name, [](engine::SceneObject& root) {
        root.AddComponent<engine::ui::CanvasGroup>();
        auto* visual = engine::SceneObject::Create<engine::ui::RectTransform>("Content", &root.transform());
        auto* bubble = root.AddComponent<TBubble>();
        // The content is the child, and the samples read scale and angle from it. Alpha comes from
        // the CanvasGroup on the root.
        bubble->content = &engine::ui::RectOf(*visual);
        if constexpr (std::is_same_v<TBubble, TextFeedback>) {
            bubble->textMesh = visual->AddComponent<engine::ui::Text>();
        } else {
            bubble->image = visual->AddComponent<engine::ui::Image>();
            // Two records only, so that a type such as Shy has no face in this template.
            bubble->emojiSpriteData.emojiDetails = {{"emoji_hearteyes", EmojiType::HeartEyes},
                                                    {"emoji_sad", EmojiType::Sad}};
        }
    });
}

// One frame of a showing, timed from the start of the bubble's sequence.
struct Sample {
    float time;
    // The angle is in degrees with a sign, so swings to opposite sides have opposite signs.
    float scale, angle, alpha;
    bool spawned;
};

class FeedbackTest : public probe::SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        runtime().SetFixedDelta(kFrame);
        auto* canvasObject = engine::SceneObject::Create<engine::ui::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        feedback = orvo::Orvo::GetSystem<FeedbackSystem>();
        // The assignment replaces the whole list, so bubbles come from these two templates alone.
        feedback->feedbackPrefabs = {Bubble<TextFeedback>("TextBubble"), Bubble<EmojiFeedback>("EmojiBubble")};
    }

    // Shows the bubble and samples every frame until it is back in the pool (or 3 s). The
    // sequence starts the frame after the show; its first tween step is one frame later.
    std::vector<Sample> Play(orvo::BaseFeedback* bubble) {
        std::vector<Sample> samples;
        orvo::Show(bubble);
        // This first step lets the sequence begin and is not sampled. The loop's frame 1 is
        // therefore 1/80 s into the sequence, which keeps sample times in line with the tween
        // times.
        runtime().Step();
        // The references are kept past the bubble's return to the pool, because the last sample
        // reads it after it has gone back.
        engine::SceneObject& object = bubble->sceneObject();
        const engine::ui::RectTransform& visual = *bubble->content;
        // The limit is 239 frames, just under 3 s, so a bubble that does not return ends the loop
        // instead of hanging the test.
        for (int frame = 1; frame < 3 * 80; ++frame) {
            runtime().Step();
            const bool spawned = engine::ObjectPool::IsSpawned(&object) && object.activeSelf();
            float angle = visual.localEulerAngles().z;
            // Brings the upper half of the circle below zero: 350 becomes -10. Without it, fabs
            // would give 350 for a swing of ten degrees.
            if (angle > 180) angle -= 360;
            samples.push_back({static_cast<float>(frame) * kFrame, visual.localScale().x, angle,
                               bubble->CanvasGroup()->alpha(), spawned});
            // The break comes after the push, so the frame of the return is the last sample and
            // ReturnedAt can find it.
            if (!spawned) break;
        }
        return samples;
    }
    // Picks the sample closest in time, and the earlier one on a tie. For example 0.53 s is frame
    // 42.4, so frame 42 at 0.525 s is used. A time past the end gives the last sample, and the
    // list must not be empty.
    static const Sample& At(const std::vector<Sample>& samples, float time) {
        const Sample* nearest = &samples.front();
        for (const Sample& s : samples)
            if (std::fabs(s.time - time) < std::fabs(nearest->time - time)) nearest = &s;
        return *nearest;
    }
    static float ReturnedAt(const std::vector<Sample>& samples) {
        for (const Sample& s : samples)
            if (!s.spawned) return s.time;
        // No return was seen within the limit. A negative time lies outside the tolerance of the
        // expected times, so the comparison fails.
        return -1;
    }

    engine::ui::Canvas* canvas = nullptr;
    FeedbackSystem* feedback = nullptr;
};

TEST_F(FeedbackTest, TheDefaultShowGrowsSwingsDriftsFadesAndReturnsAtOneSecond) {
    TextFeedback* bubble = feedback->Create<TextFeedback>(canvas);
    ASSERT_NE(bubble, nullptr);
    EXPECT_FLOAT_EQ(bubble->SwingSeconds(), 0.05f);
    EXPECT_EQ(bubble->content->localScale().x, 0) << "a new bubble starts at scale zero";
    const std::vector<Sample> s = Play(bubble);
    // The side of the first swing is left open. Sizes are compared with this absolute value, and
    // later swings with the angle found at 0.2 s.
    const float angle = std::fabs(bubble->rotationAngle);

    EXPECT_GT(At(s, kFrame).scale, 0);
    EXPECT_LT(At(s, 0.125f).scale, 1.2f);
    EXPECT_NEAR(At(s, 0.25f).scale, 1, 1e-3) << "grown at 0.25 s";
    EXPECT_NEAR(At(s, 0.1f).angle, 0, 0.5f) << "the first swing waits 0.1 s";
    EXPECT_NEAR(std::fabs(At(s, 0.125f).angle), angle, 0.5f) << "and is done at 0.125 s";
    EXPECT_NEAR(std::fabs(At(s, 0.2f).angle), angle, 0.5f);
    // The swing from 0.25 s to 0.3 s crosses to the other side, and the next one, done at 0.35 s,
    // comes back to the angle of 0.2 s.
    EXPECT_NEAR(At(s, 0.3f).angle, -At(s, 0.2f).angle, 0.5f) << "the first of the 0.05 s swings from 0.25 s";
    EXPECT_NEAR(At(s, 0.35f).angle, At(s, 0.2f).angle, 0.5f);
    EXPECT_FLOAT_EQ(At(s, 0.25f).alpha, 1) << "the fade starts at 0.25 s";
    EXPECT_LT(At(s, 0.4f).alpha, 1);
    EXPECT_GT(At(s, 0.9f).alpha, 0);
    EXPECT_NEAR(ReturnedAt(s), 1.0f, 2 * kFrame) << "back in the pool when the fade ends";
    // The returned bubble keeps its last position until it is created again, so the drift can
    // still be read here.
    EXPECT_NEAR(bubble->RectTransform()->anchoredPosition().y, bubble->appearAncPosition.y + 50, 1e-3)
        << "drifted by the offset";
}

TEST_F(FeedbackTest, FewerThanTwoSwingsMakeTheSwingTheWholeDuration) {
    struct Case {
        int repeat;
        float returnsAt;  // the longer of the swings and the drift, from 0.25 s
    };
    // With no repeats the show ends at 0.25 + 0.5 = 0.75 s; with one it ends at 0.25 + 0.75 = 1 s.
    for (const Case c : {Case{0, 0.75f}, Case{1, 1.0f}}) {
        TextFeedback* bubble = F::SetRotationRepeat(feedback->Create<TextFeedback>(canvas), c.repeat);
        EXPECT_FLOAT_EQ(bubble->SwingSeconds(), bubble->duration) << c.repeat;
        const std::vector<Sample> s = Play(bubble);
        EXPECT_NEAR(At(s, 0.1f).angle, 0, 0.5f);
        // The first swing now runs from 0.1 s to 0.225 s, where the default one is done at 0.125
        // s. At 0.15 s it must still be more than a degree short of its full angle.
        EXPECT_LT(std::fabs(At(s, 0.15f).angle), std::fabs(bubble->rotationAngle) - 1) << "a 0.125 s first swing";
        EXPECT_NEAR(std::fabs(At(s, 0.225f).angle), std::fabs(bubble->rotationAngle), 0.5f);
        EXPECT_NEAR(ReturnedAt(s), c.returnsAt, 2 * kFrame) << c.repeat;
    }
}

TEST_F(FeedbackTest, WithoutTheFadeTheBubbleTurnsBackAndShrinksAway) {
    TextFeedback* bubble = F::SetFadeOffOnDisappear(feedback->Create<TextFeedback>(canvas), false);
    const std::vector<Sample> s = Play(bubble);
    // Swings end at 0.5 s, the turn back at 0.525 s, the shrink at 0.775 s.
    EXPECT_NEAR(At(s, 0.53f).angle, 0, 0.5f);
    // The shrink has only just begun, being 0.025 s into its 0.25 s, so the scale is still close
    // to one.
    EXPECT_GT(At(s, 0.55f).scale, 0.9f);
    EXPECT_GT(At(s, 0.65f).scale, 1) << "the in-back shrink winds up first";
    EXPECT_LT(At(s, 0.7625f).scale, 0.3f);
    // With the fade off, alpha has to hold at one in every sample, including the one taken after
    // the return.
    for (const Sample& sample : s) EXPECT_FLOAT_EQ(sample.alpha, 1);
    EXPECT_NEAR(ReturnedAt(s), 0.775f, 2 * kFrame);
}

TEST_F(FeedbackTest, AReusedBubbleStartsFromTheDefaults) {
    TextFeedback* bubble = feedback->Create<TextFeedback>(canvas);
    // Duration, scale, text and colour are all moved off their defaults, so that the second Create
    // has something to undo.
    F::SetScale(F::SetDuration(bubble, 0.5f), 2.0f);
    bubble->SetText("Great!")->Color = {1, 0, 0, 1};
    EXPECT_EQ(bubble->textMesh->text(), "") << "the label is written when the bubble shows";
    Play(bubble);
    EXPECT_EQ(bubble->textMesh->text(), "Great!");
    EXPECT_EQ(static_cast<engine::Color>(bubble->textMesh->color()), engine::Color(1, 0, 0, 1));

    // Nothing is set on this second bubble, so its text, colour and scale show what Create itself
    // puts back.
    TextFeedback* again = feedback->Create<TextFeedback>(canvas);
    EXPECT_EQ(again, bubble) << "the copy comes back from the pool";
    EXPECT_EQ(again->Text, "Feedback");
    EXPECT_EQ(again->Color, engine::Color(0, 0, 0, 1));
    EXPECT_EQ(again->content->localScale().x, 0);
    EXPECT_FLOAT_EQ(again->CanvasGroup()->alpha(), 1);
    EXPECT_EQ(&again->transform().parent()->sceneObject(), &canvas->sceneObject());
}

TEST_F(FeedbackTest, TheSpacingTweenOfAReturnedBubbleNeverWritesIntoItsNextShowing) {
    TextFeedback* bubble = feedback->Create<TextFeedback>(canvas);
    bubble->CharacterSpacing = 8;
    Play(bubble);
    // A tenth of a second after the return the spacing is still above zero, so the next Create
    // happens in the middle of the old tween.
    runtime().RunFor(0.1);
    EXPECT_GT(bubble->textMesh->characterSpacing(), 0) << "the spacing eases after the bubble returned";

    TextFeedback* again = feedback->Create<TextFeedback>(canvas);
    // The rest of the test means something only if the pool gives back the same copy, hence an
    // assertion that stops here.
    ASSERT_EQ(again, bubble);
    EXPECT_EQ(again->textMesh->characterSpacing(), 0);
    // Long enough for a tween left over from the first showing to write into the reused text. The
    // spacing must still be zero after it.
    runtime().RunFor(0.3);
    EXPECT_EQ(again->textMesh->characterSpacing(), 0);

    // Left alone, the spacing reaches its end and is put back to 0.
    again->CharacterSpacing = 4;
    Play(again);
    runtime().RunFor(0.4);
    EXPECT_EQ(again->textMesh->characterSpacing(), 0);
}

TEST_F(FeedbackTest, AnEmojiBubbleShowsTheFaceOfItsTypeAndNoneWithoutARecord) {
    struct Case {
        EmojiType type;
        const char* sprite;
        const char* name;
    };
    for (const Case c : {Case{EmojiType::HeartEyes, "emoji_hearteyes", "HeartEyes"}, Case{EmojiType::Shy, "", "Shy"},
                         Case{EmojiType::Sad, "emoji_sad", "Sad"}}) {
        EmojiFeedback* bubble = feedback->Create<EmojiFeedback>(canvas)->SetEmojiType(c.type);
        // The capture has to exist before Show, because the name of the type is logged during that
        // call.
        engine::LogCapture log;
        orvo::Show(bubble);
        // The sprite is already set when Show returns, with no frame stepped. The Shy case follows
        // HeartEyes, so a reused bubble must also drop the face of its last showing.
        EXPECT_EQ(bubble->image->sprite(), c.sprite);
        EXPECT_TRUE(log.Contains(engine::LogType::Log, c.name));
        // Outlasts the one-second show, so the bubble is back in the pool before the next type is
        // tried.
        runtime().RunFor(1.1);
    }
    // Drawn is a separate set from the template's two records: it has a face for RollCrySmiling,
    // and an empty name for None.
    EXPECT_EQ(orvo::EmojiSpriteData::Drawn().GetSprite(EmojiType::RollCrySmiling), "emoji_rollcrysmiling");
    EXPECT_EQ(orvo::EmojiSpriteData::Drawn().GetSprite(EmojiType::None), "");
}

TEST_F(FeedbackTest, ABubbleShowsWhereItIsPlaced) {
    auto* spot = engine::SceneObject::Create<engine::ui::RectTransform>("Spot", &canvas->transform());
    engine::ui::RectOf(*spot).SetAnchoredPosition({120, -80});
    TextFeedback* bubble = F::SetAppearPosition(feedback->Create<TextFeedback>(canvas), engine::ui::RectOf(*spot));
    orvo::Show(bubble);
    // No frame has run since Show, so the drift has not moved the bubble and its position can be
    // compared exactly.
    EXPECT_EQ(bubble->RectTransform()->position(), engine::ui::RectOf(*spot).position());
    EXPECT_EQ(bubble->RectTransform()->anchoredPosition3D().z, 0);
    // The drift is measured from this recorded position, so it must be the place the bubble was
    // put and not the one it had before.
    EXPECT_EQ(bubble->appearAncPosition, bubble->RectTransform()->anchoredPosition());
}

TEST_F(FeedbackTest, WithoutATemplateThereIsNoBubbleAndAnError) {
    // Leaves out the emoji template, so Create must return null and log the error instead of
    // falling back on the text bubble.
    feedback->feedbackPrefabs = {Bubble<TextFeedback>("TextBubble")};
    engine::LogCapture log;
    EXPECT_EQ(feedback->Create<EmojiFeedback>(canvas), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, FeedbackSystem::MISSING_PREFAB));
}

TEST_F(FeedbackTest, BubblesGoOnTheStaticMainCanvasUnlessGivenAnother) {
    engine::LogCapture log;
    EXPECT_EQ(feedback->Create<TextFeedback>(), nullptr) << "no canvas yet";
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);

    auto* main = engine::SceneObject::Create<engine::ui::RectTransform>("StaticMainCanvas");
    main->AddComponent<engine::ui::Canvas>();
    main->AddComponent<engine::ui::CanvasGroup>();
    main->AddComponent<orvo::StaticMainCanvas>();
    // Gives the new StaticMainCanvas a frame before the system looks for it again. The earlier
    // failed Create must not keep this one from finding it.
    runtime().Step();
    TextFeedback* bubble = feedback->Create<TextFeedback>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(&bubble->transform().parent()->sceneObject(), main);
    EXPECT_EQ(feedback->Canvas(), main->GetComponent<engine::ui::Canvas>());
}

}  // namespace
