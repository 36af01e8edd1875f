// Hook order, execution order, activation and destruction of components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Find.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

namespace {

// Recording components append "label.hook" to this shared journal, and most tests compare its
// whole content, so both the order of the hooks and their number are checked. The journal outlives
// a test, which is why the fixture clears it during set-up; some tests clear it again halfway to
// look at one later step. Other tests watch refs, searches or counters instead.
std::vector<std::string> journal;

// The order is a template parameter because ExecutionOrder is a static member of the type: two
// orders need two types. The default label carries it too, so Recorder<-3> logs "r-3.create" until
// the label is changed.
template <int Order>
class Recorder : public engine::Component {
public:
    static constexpr int ExecutionOrder = Order;
    std::string label = "r" + std::to_string(Order);
    void OnCreate() override { journal.push_back(label + ".create"); }
    void OnEnable() override { journal.push_back(label + ".enable"); }
    void OnStart() override { journal.push_back(label + ".start"); }
    void OnUpdate() override { journal.push_back(label + ".update"); }
    void OnLateUpdate() override { journal.push_back(label + ".late"); }
    void OnDisable() override { journal.push_back(label + ".disable"); }
    void OnDestroy() override { journal.push_back(label + ".destroy"); }
};

class Plain : public engine::Component {};

class LifetimeTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
    }
};

using Strings = std::vector<std::string>;

TEST_F(LifetimeTest, AddComponentOnActiveObjectRunsCreateThenEnableAtOnce) {
    auto* object = engine::SceneObject::Create("a");
    object->AddComponent<Recorder<0>>();
    EXPECT_EQ(journal, (Strings{"r0.create", "r0.enable"}));
    runtime().RunFrames(2);
    // Over two frames start is logged once, ahead of the first update, while update and late come
    // once per frame.
    EXPECT_EQ(journal, (Strings{"r0.create", "r0.enable", "r0.start", "r0.update", "r0.late", "r0.update", "r0.late"}));
}

TEST_F(LifetimeTest, SceneLoadRunsHooksInExecutionOrderThenCreationOrder) {
    // While a scene is being built the hooks wait for the builder to return. That is why "built"
    // comes first in the journal, and why labels assigned after AddComponent already show in the
    // create entries.
    engine::SceneManager::AddToBuild("scenes/Test", [](engine::Scene) {
        auto* a = engine::SceneObject::Create("a");
        a->AddComponent<Recorder<5>>()->label = "late5";
        a->AddComponent<Recorder<-3>>()->label = "early";
        auto* b = engine::SceneObject::Create("b");
        b->AddComponent<Recorder<5>>()->label = "second5";
        b->AddComponent<Recorder<-999>>()->label = "first";
        journal.push_back("built");
    });
    engine::SceneManager::LoadScene("scenes/Test");
    // Orders -999 and -3 come before the two components of order 5, which keep the order they were
    // created in. Create and enable run as a pair for one component before the next gets its turn.
    EXPECT_EQ(journal, (Strings{"built", "first.create", "first.enable", "early.create", "early.enable", "late5.create",
                                "late5.enable", "second5.create", "second5.enable"}));
    journal.clear();
    runtime().RunFrames(1);
    // Unlike create and enable, these hooks go in passes: all starts, then all updates, then all
    // late updates, with the execution order kept within each pass.
    EXPECT_EQ(journal,
              (Strings{"first.start", "early.start", "late5.start", "second5.start", "first.update", "early.update",
                       "late5.update", "second5.update", "first.late", "early.late", "late5.late", "second5.late"}));
}

TEST_F(LifetimeTest, InstantiateRunsHooksOfActiveTemplateInsideTheCallInOrder) {
    engine::Templates::Register(engine::Template::Make<Recorder<1>>("Thing", [](engine::SceneObject& root) {
        root.AddComponent<Recorder<1>>()->label = "root";
        auto* child = engine::SceneObject::Create("child", &root.transform());
        child->AddComponent<Recorder<-1>>()->label = "child";
    }));
    const engine::Template* t = engine::Templates::Find("Thing");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->RootIs<Recorder<1>>());
    // RootIs accepts a base class of the root's component as well as its exact type.
    EXPECT_TRUE(t->RootIs<engine::Component>());
    EXPECT_FALSE(t->RootIs<Plain>());
    EXPECT_EQ(engine::Templates::FindFirst<Recorder<1>>(), t);

    engine::SceneObject* copy = engine::Instantiate(*t);
    EXPECT_EQ(copy->name(), "Thing");
    // The root's component was added first, but the child's order of -1 beats the root's 1. This
    // also shows that the hooks wait until the whole copy is built, yet have run by the time
    // Instantiate returns.
    EXPECT_EQ(journal, (Strings{"child.create", "child.enable", "root.create", "root.enable"}));
}

TEST_F(LifetimeTest, InactiveTemplateWaitsForActivation) {
    engine::Template t = engine::Template::Make("Sleeper", [](engine::SceneObject& root) {
        root.AddComponent<Recorder<0>>();
        // An inactive root holds back even OnCreate, so the copy stays silent until it is
        // activated.
        root.SetActive(false);
    });
    engine::SceneObject* copy = engine::Instantiate(t);
    EXPECT_TRUE(journal.empty());
    copy->SetActive(true);
    EXPECT_EQ(journal, (Strings{"r0.create", "r0.enable"}));
}

TEST_F(LifetimeTest, SetActiveCascadesDisableAndEnable) {
    auto* parent = engine::SceneObject::Create("parent");
    // The object is active, so create and enable have already been logged as "r0" when the label
    // changes; clearing the journal below drops those entries.
    parent->AddComponent<Recorder<0>>()->label = "p";
    auto* child = engine::SceneObject::Create("child", &parent->transform());
    auto* c = child->AddComponent<Recorder<0>>();
    c->label = "c";
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own flag and stays true; activeInHierarchy also takes the parents
    // into account.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (Strings{"p.disable", "c.disable"}));
    journal.clear();
    // The component already had its disable call when the parent went inactive. Now its own flag
    // is off too, so reactivating the parent enables "p" alone.
    c->SetEnabled(false);
    EXPECT_TRUE(journal.empty()) << "disabling under an inactive parent calls nothing";
    parent->SetActive(true);
    EXPECT_EQ(journal, (Strings{"p.enable"}));
}

TEST_F(LifetimeTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadNull) {
    class Killer : public engine::Component {
    public:
        engine::SceneObject* victim = nullptr;
        bool sawAliveAfterDestroy = false;
        void OnUpdate() override {
            if (!victim) return;
            // The ref is taken before Destroy and read right after it, in the same update, to show
            // that the object is still alive at that point.
            engine::Ref<engine::SceneObject> ref(victim);
            engine::Destroy(victim);
            sawAliveAfterDestroy = static_cast<bool>(ref);
            // Without this reset the next update would use a pointer to an object that is gone by
            // then.
            victim = nullptr;
        }
    };
    auto* victim = engine::SceneObject::Create("victim");
    auto* recorder = victim->AddComponent<Recorder<0>>();
    auto* child = engine::SceneObject::Create("child", &victim->transform());
    child->AddComponent<Recorder<1>>()->label = "child";
    engine::Ref<Recorder<0>> recorderRef(recorder);
    engine::Ref<engine::SceneObject> childRef(child);
    auto* killer = engine::SceneObject::Create("killer")->AddComponent<Killer>();
    // A first frame gets the start hooks out of the way, so that after the clear the journal holds
    // just the frame in which the victim is destroyed.
    runtime().RunFrames(1);
    journal.clear();
    killer->victim = victim;

    runtime().RunFrames(1);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(childRef);
    // The victim and its child still get this frame's update and late update. The teardown then
    // goes from child to parent, with disable before destroy for each component, although the
    // updates ran parent first.
    EXPECT_EQ(journal, (Strings{"r0.update", "child.update", "r0.late", "child.late", "child.disable", "child.destroy",
                                "r0.disable", "r0.destroy"}));
    EXPECT_EQ(engine::FindObjectsOfType<Recorder<0>>().size(), 0u);
}

TEST_F(LifetimeTest, DestroyImmediateInsideUpdateIsSafe) {
    class SelfDestruct : public engine::Component {
    public:
        // The object and this component are destroyed while the hook is still running, so nothing
        // after this call may touch a member.
        void OnUpdate() override { engine::DestroyImmediate(&sceneObject()); }
    };
    auto* a = engine::SceneObject::Create("a");
    a->AddComponent<SelfDestruct>();
    auto* b = engine::SceneObject::Create("b");
    b->AddComponent<Recorder<0>>();
    engine::Ref<engine::SceneObject> ref(a);
    runtime().RunFrames(2);
    EXPECT_FALSE(ref);
    // Two updates in two frames: removing the first object in the middle of the update pass does
    // not make the second one miss its turn.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r0.update"), 2);
}

TEST_F(LifetimeTest, DestroyingAComponentLeavesItsObject) {
    auto* object = engine::SceneObject::Create("a");
    auto* r = object->AddComponent<Recorder<0>>();
    object->AddComponent<Plain>();
    // The pointer is dead after this call; the search below uses it for nothing and asks the
    // object by type instead.
    engine::DestroyImmediate(r);
    EXPECT_EQ(object->GetComponent<Recorder<0>>(), nullptr);
    EXPECT_NE(object->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(journal.back(), "r0.destroy");
}

TEST_F(LifetimeTest, ComponentSearches) {
    auto* root = engine::SceneObject::Create("root");
    auto* child = engine::SceneObject::Create("child", &root->transform());
    auto* grandchild = engine::SceneObject::Create("grandchild", &child->transform());
    auto* deep = grandchild->AddComponent<Plain>();
    child->SetActive(false);
    auto* here = root->AddComponent<Recorder<0>>();

    // The deep component sits below an inactive child, so the plain search misses it; passing true
    // includes inactive objects.
    EXPECT_EQ(here->GetComponentInChildren<Plain>(), nullptr);
    EXPECT_EQ(here->GetComponentInChildren<Plain>(true), deep);
    // Three transforms, the recorder and the deep component.
    EXPECT_EQ(here->GetComponentsInChildren<engine::Component>(true).size(), 5u);
    child->SetActive(true);
    EXPECT_EQ(deep->GetComponentInParent<Recorder<0>>(), here);
    EXPECT_EQ(engine::FindObjectOfType<Plain>(), deep);
    grandchild->SetTag("Player");
    EXPECT_EQ(engine::FindWithTag("Player"), grandchild);
    grandchild->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Plain>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Plain>(true), deep);
    // The tag search skips inactive objects as well, though the tag itself is still set.
    EXPECT_EQ(engine::FindWithTag("Player"), nullptr);
}

TEST_F(LifetimeTest, ApplicationPauseReachesActiveEnabledComponents) {
    class Listener : public engine::Component {
    public:
        std::vector<bool> pauses;
        int quits = 0;
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
        void OnApplicationQuit() override { ++quits; }
    };
    auto* on = engine::SceneObject::Create("on")->AddComponent<Listener>();
    auto* off = engine::SceneObject::Create("off")->AddComponent<Listener>();
    // The object stays active and just the component is off, which is enough to keep the pause
    // messages from it.
    off->SetEnabled(false);
    engine::World::Get().SendApplicationPause(true);
    engine::World::Get().SendApplicationPause(false);
    engine::World::Get().SendApplicationQuit();
    EXPECT_EQ(on->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(on->quits, 1);
    EXPECT_TRUE(off->pauses.empty());
}

}  // namespace
