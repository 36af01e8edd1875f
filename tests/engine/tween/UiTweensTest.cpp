// UI and material shortcuts, tried on stand-ins that offer exactly the members they use.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/World.h"
#include "engine/tween/UiTweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tw = engine::tween;

namespace {

// The fakes are small components with a getter and a setter each, which lets the shortcut
// templates be tried without the real UI classes. Static assertions first check at compile time
// which types the concepts accept, and the tests then run the shortcuts on accepted types and
// compare the values in 0.25 s frames. The remaining tests cover lifetime: the element, or the
// owner named for a material, is the tween's target, and destroying it must stop the tween before
// it touches freed memory.
class FakeCanvasGroup : public engine::Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

private:
    float _alpha = 1;
};

// There is no separate alpha member, so a fade has to read the whole colour, change its alpha and
// write the colour back.
class FakeImage : public engine::Component {
public:
    engine::Color color() const { return _color; }
    void SetColor(engine::Color c) { _color = c; }

private:
    // The three channels differ, so a fade that mixed up or overwrote one of them would be
    // noticed.
    engine::Color _color{0.2f, 0.4f, 0.6f, 1};
};

class FakeRect : public engine::Component {
public:
    glm::vec2 anchoredPosition() const { return _position; }
    void SetAnchoredPosition(glm::vec2 p) { _position = p; }

private:
    // Both axes start apart from the values the tests move to, and half of -250 is the exact -125
    // expected midway.
    glm::vec2 _position{0, -250};
};

class FakeText : public engine::Component {
public:
    float characterSpacing() const { return _spacing; }
    void SetCharacterSpacing(float s) { _spacing = s; }

private:
    float _spacing = 0;
};

// A plain material owned by its renderer.
class FakeMaterial {
public:
    float GetFloat(const std::string& name) const {
        // A name that was never set reads as 0 and is not added to the map, which operator[] would
        // do and which a const method could not use.
        auto it = _floats.find(name);
        return it == _floats.end() ? 0.0f : it->second;
    }
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }

private:
    std::map<std::string, float> _floats;
};

// The material inside is a plain value and cannot be watched itself, so this component is passed
// along as its owner. Destroying the component destroys the material too.
class FakeRenderer : public engine::Component {
public:
    FakeMaterial material;
};

// A material that is an engine object itself.
class FakeMaterialComponent : public engine::Component {
public:
    // The name is ignored; one value is enough for tests that animate a single property.
    float GetFloat(const std::string&) const { return _value; }
    void SetFloat(const std::string&, float value) { _value = value; }

private:
    float _value = 0;
};

// Reads but cannot be written: not a canvas group.
class ReadOnlyGroup : public engine::Component {
public:
    float alpha() const { return 1; }
};
// Right members, but not an engine object, so it could not be watched.
struct LooseGroup {
    float alpha() const { return 1; }
    void SetAlpha(float) {}
};

// These fail the build, not a test run, when a concept becomes too loose or too strict. The
// negated ones matter most: they keep a type without a setter, or one that is not a component,
// from being accepted by a shortcut.
static_assert(tw::CanvasGroupLike<FakeCanvasGroup>);
static_assert(!tw::CanvasGroupLike<ReadOnlyGroup>);
static_assert(!tw::CanvasGroupLike<LooseGroup>);
static_assert(tw::ImageLike<FakeImage> && !tw::ImageLike<FakeCanvasGroup>);
static_assert(tw::RectTransformLike<FakeRect>);
static_assert(tw::TextLike<FakeText>);
static_assert(tw::MaterialLike<FakeMaterial> && tw::MaterialLike<FakeMaterialComponent>);
static_assert(!tw::MaterialLike<FakeText>);

class UiTweensTest : public tween_tests::TweenTest {
protected:
    template <class T>
    T& Make(const char* name = "ui") {
        // Every call makes a new scene object, so elements can be destroyed one by one without
        // taking another with them.
        return *engine::SceneObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(UiTweensTest, EachShortcutReachesItsEndValue) {
    auto& group = Make<FakeCanvasGroup>();
    auto& image = Make<FakeImage>();
    auto& rect = Make<FakeRect>();
    auto& text = Make<FakeText>();
    auto& renderer = Make<FakeRenderer>();
    renderer.material.SetFloat("_Transition", 0);

    // The fake starts at alpha 1, so without this the fade to 1 would have no distance to cover
    // and the halfway check would be meaningless.
    group.SetAlpha(0);
    tw::Fade(group, 1, 0.5f).SetEase(tw::Ease::Linear);
    tw::Fade(image, 0, 0.5f).SetEase(tw::Ease::Linear);
    tw::AnchorPos(rect, {0, 0}, 0.5f).SetEase(tw::Ease::Linear);
    tw::CharacterSpacing(text, 8, 0.5f).SetEase(tw::Ease::Linear);
    tw::MaterialFloat(renderer.material, "_Transition", 1, 0.5f, renderer).SetEase(tw::Ease::Linear);

    runtime().Step();
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    EXPECT_EQ(image.color(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f)) << "only alpha changes";
    // Half of the way from -250 to 0 is -125, with x unchanged at 0.
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, -125));
    EXPECT_FLOAT_EQ(text.characterSpacing(), 4);
    EXPECT_FLOAT_EQ(renderer.material.GetFloat("_Transition"), 0.5f);
    runtime().Step();
    EXPECT_EQ(group.alpha(), 1);
    EXPECT_EQ(image.color().a, 0);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(text.characterSpacing(), 8);
    EXPECT_EQ(renderer.material.GetFloat("_Transition"), 1);
    EXPECT_EQ(tw::ActiveTweenCount(), 0);
}

TEST_F(UiTweensTest, ImageFadeKeepsColourChangesMadeMeanwhile) {
    auto& image = Make<FakeImage>();
    tw::Fade(image, 0, 1).SetEase(tw::Ease::Linear);
    runtime().Step();
    // Alpha stands at 0.75 here and is carried over, so the colour alone changes. The next frame
    // must bring alpha to 0.5 and keep the red; a tween that had stored the full starting colour
    // would put the old channels back.
    image.SetColor({1, 0, 0, image.color().a});  // the track turns red while the mark fades
    runtime().Step();
    EXPECT_EQ(image.color(), engine::Color(1, 0, 0, 0.5f));
}

TEST_F(UiTweensTest, OneAxisAnchorMovesKeepTheOther) {
    auto& mark = Make<FakeRect>();
    // The moves run one after the other, so the second also shows that the x reached by the first
    // is kept.
    tw::AnchorPosX(mark, -40, 0.5f);
    runtime().RunFrames(2);
    EXPECT_EQ(mark.anchoredPosition(), glm::vec2(-40, -250));
    tw::AnchorPosY(mark, 10, 0.5f);
    runtime().RunFrames(2);
    EXPECT_EQ(mark.anchoredPosition(), glm::vec2(-40, 10));
}

TEST_F(UiTweensTest, ElementIsTheTargetForKillingAndDestruction) {
    auto& group = Make<FakeCanvasGroup>("toast");
    auto& rect = Make<FakeRect>("panel");
    tw::Fade(group, 0, 1);
    tw::Tween move = tw::AnchorPos(rect, {0, 0}, 2);
    EXPECT_EQ(tw::KillByTarget(group), 1);
    EXPECT_TRUE(tw::IsTweening(rect));

    tw::Tween text = tw::CharacterSpacing(Make<FakeText>("label"), 3, 1);
    runtime().Step();
    engine::DestroyImmediate(&rect.sceneObject());
    runtime().RunFrames(2);
    EXPECT_FALSE(move.IsActive());
    // The label's tween has played 0.75 s of its 1 s, so it is still active unless the destruction
    // of the panel wrongly stopped it too.
    EXPECT_TRUE(text.IsActive());
}

TEST_F(UiTweensTest, MaterialIsNotTouchedOnceItsOwnerIsDestroyed) {
    auto& renderer = Make<FakeRenderer>();
    int kills = 0;
    tw::Tween t = tw::MaterialFloat(renderer.material, "_Transition", 1, 1, renderer).OnKill([&] { ++kills; });
    runtime().Step();
    EXPECT_TRUE(tw::IsTweening(renderer)) << "the owner is the target";
    engine::DestroyImmediate(&renderer.sceneObject());  // the material goes with it
    runtime().RunFrames(3);                             // a write would be caught by the address sanitizer
    EXPECT_FALSE(t.IsActive());
    // Four frames in all would be enough for the tween to finish by itself. The silent kill hook
    // tells the two endings apart, as a normal finish would have run it.
    EXPECT_EQ(kills, 0);
}

TEST_F(UiTweensTest, MaterialThatIsAnObjectWatchesItself) {
    auto& material = Make<FakeMaterialComponent>();
    // No owner is passed, because a material that is itself a component can serve as the tween's
    // target.
    tw::Tween t = tw::MaterialFloat(material, "_Transition", 1, 0.5f);
    runtime().Step();
    EXPECT_GT(material.GetFloat("_Transition"), 0);
    engine::DestroyImmediate(&material.sceneObject());
    runtime().RunFrames(2);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
