// The bus: newest-first walk, identity of (object, operation), changes to the list during a send,
// nesting, exact-class dispatch, failures, the process reset and the leak check on destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/CustomEvent.h"
#include "framework/core/EventManager.h"
#include "support/WorldTest.h"

namespace {

using orvo::EventHandlers;
using orvo::EventManager;

class PingEvent final : public orvo::CustomEvent<PingEvent> {
public:
    static PingEvent Create(int value) {
        PingEvent e;
        e._value = value;
        return e;
    }
    int Value() const { return _value; }

private:
    int _value = 0;
};

class PongEvent final : public orvo::CustomEvent<PongEvent> {
public:
    static PongEvent Create() { return {}; }
};

// Never registered for, never sent before the test that sends it.
class SilenceEvent final : public orvo::CustomEvent<SilenceEvent> {
public:
    static SilenceEvent Create() { return {}; }
};

// Dispatch is by exact class, so nothing may derive from a record class (it is final), and a class
// whose base names another record class is no record.
class OpenEvent : public orvo::CustomEvent<OpenEvent> {};
class MisnamedEvent final : public orvo::CustomEvent<PingEvent> {};
static_assert(orvo::EventRecord<PingEvent>);
static_assert(!orvo::EventRecord<OpenEvent>);
static_assert(!orvo::EventRecord<MisnamedEvent>);
static_assert(!orvo::EventRecord<orvo::CustomEvent<PingEvent>>);

using Journal = std::vector<std::string>;

// Writes its name to the journal for every record; an optional action runs inside the handler.
struct Listener {
    std::string name;
    Journal* journal;
    std::function<void(Listener&)> action;
    int calls = 0;

    void OnPing(const PingEvent& e) {
        ++calls;
        journal->push_back(name + ":" + std::to_string(e.Value()));
        if (action) action(*this);
    }
    void OnPingAgain(const PingEvent&) { journal->push_back(name + ":again"); }
    void OnPong(const PongEvent&) { journal->push_back(name + ":pong"); }
    void Register() { EventManager::RegisterHandler<&Listener::OnPing>(this); }
    void Unregister() { EventManager::UnregisterHandler<&Listener::OnPing>(this); }
};

class EventManagerTest : public testing_support::WorldTest {
protected:
    Listener& Make(std::string name) {
        listeners.push_back(std::make_unique<Listener>(Listener{std::move(name), &journal, {}}));
        return *listeners.back();
    }
    Journal journal;
    std::vector<std::unique_ptr<Listener>> listeners;
};

TEST_F(EventManagerTest, NewestHandlerRunsFirst) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    a.Register();
    b.Register();
    c.Register();
    PingEvent::Create(1).Send();
    EXPECT_EQ(journal, (Journal{"C:1", "B:1", "A:1"}));
}

TEST_F(EventManagerTest, RecordArrivesByReference) {
    const PingEvent* seen = nullptr;
    struct Probe {
        const PingEvent** seen;
        void On(const PingEvent& e) { *seen = &e; }
    } probe{&seen};
    EventManager::RegisterHandler<&Probe::On>(&probe);
    const PingEvent record = PingEvent::Create(5);
    record.Send();
    EXPECT_EQ(seen, &record);
    EventManager::UnregisterHandler<&Probe::On>(&probe);
}

TEST_F(EventManagerTest, SamePairRegisteredTwiceIsOneEntry) {
    Listener& a = Make("A");
    a.Register();
    a.Register();
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 1);
    PingEvent::Create(1).Send();
    EXPECT_EQ(a.calls, 1);
    a.Unregister();
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 0);
    PingEvent::Create(2).Send();
    EXPECT_EQ(a.calls, 1);
}

TEST_F(EventManagerTest, IdentityIsObjectAndOperation) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    // Same operation on two objects, and two operations on one object: three distinct handlers.
    a.Register();
    b.Register();
    EventManager::RegisterHandler<&Listener::OnPingAgain>(&a);
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 3);
    // A handler made separately from the same pair is equal and removes the registered one.
    EventManager::UnregisterHandler(orvo::EventHandler<PingEvent>::Of<&Listener::OnPing>(&a));
    PingEvent::Create(7).Send();
    EXPECT_EQ(journal, (Journal{"A:again", "B:7"}));
    EXPECT_NE(orvo::EventHandler<PingEvent>::Of<&Listener::OnPing>(&a),
              orvo::EventHandler<PingEvent>::Of<&Listener::OnPingAgain>(&a));
}

TEST_F(EventManagerTest, UnregisteringTheNeverRegisteredChangesNothing) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& stranger = Make("S");
    a.Register();
    b.Register();
    stranger.Unregister();                                        // same operation, other object
    EventManager::UnregisterHandler<&Listener::OnPingAgain>(&a);  // same object, other operation
    EventManager::UnregisterHandler<&Listener::OnPong>(&a);       // a class a never registered for
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 2);
    PingEvent::Create(1).Send();
    EXPECT_EQ(journal, (Journal{"B:1", "A:1"}));
}

TEST_F(EventManagerTest, SelfUnregistrationKeepsEveryOtherHandlerOnce) {
    // Whichever position the self-removing handler holds, the others each run exactly once.
    for (size_t leaver = 0; leaver < 4; ++leaver) {
        SCOPED_TRACE(leaver);
        journal.clear();
        listeners.clear();
        for (int i = 0; i < 4; ++i) Make(std::string(1, static_cast<char>('A' + i))).Register();
        listeners[leaver]->action = [](Listener& self) { self.Unregister(); };
        PingEvent::Create(1).Send();
        for (auto& l : listeners) EXPECT_EQ(l->calls, 1) << l->name;
        EXPECT_EQ(journal, (Journal{"D:1", "C:1", "B:1", "A:1"}));
        EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 3);
        PingEvent::Create(2).Send();
        EXPECT_EQ(listeners[leaver]->calls, 1);
        for (auto& l : listeners) l->Unregister();
    }
}

TEST_F(EventManagerTest, HandlerRegisteredDuringSendRunsFromTheNextSend) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& late = Make("L");
    a.Register();
    b.action = [&late](Listener& self) {
        late.Register();
        self.action = nullptr;
    };
    b.Register();
    PingEvent::Create(1).Send();
    EXPECT_EQ(journal, (Journal{"B:1", "A:1"}));
    PingEvent::Create(2).Send();
    EXPECT_EQ(journal, (Journal{"B:1", "A:1", "L:2", "B:2", "A:2"}));
}

TEST_F(EventManagerTest, NestedSendCompletesBeforeTheOuterGoesOn) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    a.Register();
    b.Register();
    c.Register();
    EventManager::RegisterHandler<&Listener::OnPong>(&a);
    EventManager::RegisterHandler<&Listener::OnPong>(&c);
    b.action = [](Listener&) { PongEvent::Create().Send(); };
    PingEvent::Create(1).Send();
    EXPECT_EQ(journal, (Journal{"C:1", "B:1", "C:pong", "A:pong", "A:1"}));
}

TEST_F(EventManagerTest, NestedSendOfTheSameClassWithRemovals) {
    // B resends Ping once; inside that inner send C removes A, which both walks have still to reach:
    // neither may call A, nor call B a second time.
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    a.Register();
    b.Register();
    c.Register();
    b.action = [](Listener& self) {
        self.action = nullptr;
        PingEvent::Create(2).Send();
    };
    c.action = [&](Listener&) {
        if (journal.back() == "C:2") a.Unregister();
    };
    PingEvent::Create(1).Send();
    EXPECT_EQ(journal, (Journal{"C:1", "B:1", "C:2", "B:2"}));
    EXPECT_EQ(a.calls, 0);
}

TEST_F(EventManagerTest, RemovingAnOlderHandlerDuringSendSkipsNoneAndRepeatsNone) {
    // The handlers below the walk shift down when an older one goes; the walk follows them.
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    Listener& d = Make("D");
    a.Register();
    b.Register();
    c.Register();
    d.Register();
    c.action = [&](Listener&) {
        a.Unregister();
        d.Unregister();  // already called in this send
    };
    PingEvent::Create(1).Send();
    EXPECT_EQ(journal, (Journal{"D:1", "C:1", "B:1"}));
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 2);
}

TEST_F(EventManagerTest, AHandlerRemovedDuringASendIsGoneAtOnceAndCanComeBack) {
    // C removes A, not yet called, and B, already called, then registers A again: from that moment
    // the list reads as B and A gone and A newest, though the walk still holds their places.
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    Listener& d = Make("D");
    a.Register();
    c.Register();
    b.Register();
    d.Register();
    c.action = [&](Listener& self) {
        self.action = nullptr;
        a.Unregister();
        b.Unregister();
        EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 2);
        EXPECT_FALSE(
            EventHandlers<PingEvent>::Instance().Contains(orvo::EventHandler<PingEvent>::Of<&Listener::OnPing>(&a)));
        EXPECT_EQ(EventManager::ReportHandlersOf(&b), 0);
        a.Register();
        a.Register();
        EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 3);
        PingEvent::Create(2).Send();  // a send inside the send walks the list as it now is
    };
    PingEvent::Create(1).Send();
    EXPECT_EQ(journal, (Journal{"D:1", "B:1", "C:1", "A:2", "D:2", "C:2"}));
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 3);
    journal.clear();
    PingEvent::Create(3).Send();
    EXPECT_EQ(journal, (Journal{"A:3", "D:3", "C:3"}));
}

// Two operations alternating: every handler is a run of its own. However the compiler builds the
// hand-over from one run to the next (a jump when optimising, a real call otherwise), a long list
// must not deepen the stack with it: every handler's frame stays near the first one's.
TEST_F(EventManagerTest, ALongListOfMixedHandlersIsWalkedWithoutDeepeningTheStack) {
    struct Probe {
        uintptr_t highest = 0;
        uintptr_t lowest = UINTPTR_MAX;
        int calls = 0;
        void Note() {
            const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
            highest = std::max(highest, frame);
            lowest = std::min(lowest, frame);
            ++calls;
        }
        void OnPing(const PingEvent&) { Note(); }
        void OnOther(const PingEvent&) { Note(); }
    };
    constexpr int kEach = 2000;
    Probe probe;
    std::vector<std::unique_ptr<Probe>> handlers;
    for (int i = 0; i < kEach; ++i) {
        handlers.push_back(std::make_unique<Probe>());
        EventManager::RegisterHandler<&Probe::OnPing>(handlers.back().get());
        EventManager::RegisterHandler<&Probe::OnOther>(handlers.back().get());
    }
    PingEvent::Create(1).Send();
    for (const auto& handler : handlers) {
        EXPECT_EQ(handler->calls, 2);
        probe.highest = std::max(probe.highest, handler->highest);
        probe.lowest = std::min(probe.lowest, handler->lowest);
    }
    // 4,000 nested walks would take hundreds of kilobytes.
    EXPECT_LT(probe.highest - probe.lowest, 64u * 1024);
    for (const auto& handler : handlers) {
        EventManager::UnregisterHandler<&Probe::OnPing>(handler.get());
        EventManager::UnregisterHandler<&Probe::OnOther>(handler.get());
    }
}

TEST_F(EventManagerTest, HandlerFailureEndsTheSendAndReachesTheSender) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    a.Register();
    b.Register();
    c.Register();
    b.action = [](Listener&) { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(PingEvent::Create(1).Send(), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"C:1", "B:1"}));
    // The bus is whole afterwards: a removal during the next send still adjusts only that walk.
    b.action = [](Listener& self) {
        self.action = nullptr;
        self.Unregister();
    };
    journal.clear();
    PingEvent::Create(2).Send();
    EXPECT_EQ(journal, (Journal{"C:2", "B:2", "A:2"}));
}

TEST_F(EventManagerTest, DispatchIsByExactClass) {
    Listener& a = Make("A");
    a.Register();
    EventManager::RegisterHandler<&Listener::OnPong>(&a);
    PongEvent::Create().Send();
    EXPECT_EQ(journal, (Journal{"A:pong"}));
    EventManager::Send(PingEvent::Create(3));
    EXPECT_EQ(journal, (Journal{"A:pong", "A:3"}));
}

TEST_F(EventManagerTest, SendingAClassNobodyRegisteredForDoesNothing) {
    Listener& a = Make("A");
    a.Register();
    SilenceEvent::Create().Send();
    EventManager::Send(SilenceEvent::Create());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(EventManager::HandlerCount<SilenceEvent>(), 0);
}

TEST_F(EventManagerTest, ConstOperationsAreHandlers) {
    struct Watcher {
        mutable int seen = 0;
        void OnPing(const PingEvent& e) const { seen += e.Value(); }
    } watcher;
    EventManager::RegisterHandler<&Watcher::OnPing>(&watcher);
    PingEvent::Create(3).Send();
    EventManager::UnregisterHandler<&Watcher::OnPing>(&watcher);
    PingEvent::Create(4).Send();
    EXPECT_EQ(watcher.seen, 3);
}

TEST_F(EventManagerTest, ProcessResetEmptiesEveryList) {
    Listener& a = Make("A");
    a.Register();
    EventManager::RegisterHandler<&Listener::OnPong>(&a);
    NewProcess();
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 0);
    EXPECT_EQ(EventManager::HandlerCount<PongEvent>(), 0);
    PingEvent::Create(1).Send();
    EXPECT_TRUE(journal.empty());
}

// ---- the leak check on destruction ----

class Interface {
public:
    virtual ~Interface() = default;
    virtual void Touch() {}
};

// Component is not the first base, so its address differs from the object's.
class ForgetfulComponent : public Interface, public engine::Component {
public:
    bool unregisterOnDisable = false;
    void OnEnable() override {
        EventManager::RegisterHandler<&ForgetfulComponent::OnPing>(this);
        EventManager::RegisterHandler<&ForgetfulComponent::OnPong>(this);
    }
    void OnDisable() override {
        if (!unregisterOnDisable) return;
        EventManager::UnregisterHandler<&ForgetfulComponent::OnPing>(this);
        EventManager::UnregisterHandler<&ForgetfulComponent::OnPong>(this);
    }
    void OnPing(const PingEvent&) {}
    void OnPong(const PongEvent&) {}
};

TEST_F(EventManagerTest, DestroyingAnObjectWithHandlersLogsAnError) {
    engine::LogCapture log;
    auto* object = engine::SceneObject::Create("Forgetful");
    object->AddComponent<ForgetfulComponent>();
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 1);
    // The world checks every destroyed component, through its Component base: the check finds the
    // whole object.
    engine::DestroyImmediate(object);
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 1) << "the bus reports leftovers, it does not drop them";
#ifndef NDEBUG
    ASSERT_EQ(log.Count(engine::LogType::Error), 2);
    EXPECT_NE(log.Entries()[0].message.find("'Forgetful'"), std::string::npos) << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[0].message.find("PingEvent"), std::string::npos) << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[1].message.find("PongEvent"), std::string::npos) << log.Entries()[1].message;
#endif
    // The bus never calls into the dead object's handlers by itself; clean them for the reset.
    NewProcess();
}

TEST_F(EventManagerTest, DestroyingAnObjectThatUnregisteredLogsNothing) {
    engine::LogCapture log;
    auto* object = engine::SceneObject::Create("Tidy");
    auto* tidy = object->AddComponent<ForgetfulComponent>();
    tidy->unregisterOnDisable = true;
    // A handler of another object stays registered and is not blamed on this one.
    Listener& other = Make("O");
    other.Register();
    engine::Destroy(object);
    runtime().RunFrames(1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(EventManager::HandlerCount<PingEvent>(), 1);
    EXPECT_EQ(EventManager::ReportHandlersOf(&other), 1);
}

}  // namespace
