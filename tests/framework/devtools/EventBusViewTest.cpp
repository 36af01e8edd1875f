// The bus as the overlay sees it: handlers per record class now, sends over the last second of
// real time, and classes first met within that second.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/CustomEvent.h"
#include "framework/core/EventManager.h"
#include "framework/devtools/EventBusView.h"
#include "support/WorldTest.h"

namespace {

// Runs an EventBusView over frames of fixed length and checks its rows against known numbers of
// sends. Each test sets the frame to 0.25 s, so the one-second window covers four frames. The
// fixture's Frame steps the runtime before it sends, then samples, so the sends of a frame belong
// to that frame's sample. Rows then gives one entry per event class, which Find picks out by the
// end of its name.
class TickEvent final : public orvo::CustomEvent<TickEvent> {
public:
    static TickEvent Create() { return {}; }
};

class LateEvent final : public orvo::CustomEvent<LateEvent> {
public:
    static LateEvent Create() { return {}; }
};

struct Counter {
    int ticks = 0;
    void OnTick(const TickEvent&) { ++ticks; }
};

class EventBusViewTest : public testing_support::WorldTest {
protected:
    // Steps one frame, sends `sends` ticks in it and samples, as the overlay does every frame.
    void Frame(int sends, int lateSends = 0) {
        runtime().Step();
        for (int i = 0; i < sends; ++i) TickEvent::Create().Send();
        for (int i = 0; i < lateSends; ++i) LateEvent::Create().Send();
        view.Sample();
    }

    // The result points into the vector passed in, so it goes stale once that vector is assigned
    // again. Tests look the row up afresh after each call to Rows.
    const orvo::EventBusView::Row* Find(const std::vector<orvo::EventBusView::Row>& rows, const std::string& name) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.name.ends_with(name); });
        return it == rows.end() ? nullptr : &*it;
    }

    orvo::EventBusView view;
};

TEST_F(EventBusViewTest, CountsTheSendsOfTheLastSecondAndTheHandlersNow) {
    // Four frames a second, exactly.
    runtime().SetFixedDelta(0.25f);
    Counter a;
    Counter b;
    orvo::EventManager::RegisterHandler<&Counter::OnTick>(&a);
    orvo::EventManager::RegisterHandler<&Counter::OnTick>(&b);
    for (int frame = 0; frame < 10; ++frame) Frame(3);
    std::vector<orvo::EventBusView::Row> rows = view.Rows();
    const auto* tick = Find(rows, "TickEvent");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->handlers, 2);
    EXPECT_EQ(tick->sendsLastSecond, 12u);  // the last four frames
    EXPECT_EQ(a.ticks, 30);

    // The handler count follows at once, while the window still holds the sends made when b was
    // registered.
    orvo::EventManager::UnregisterHandler<&Counter::OnTick>(&b);
    Frame(1);
    Frame(0);
    rows = view.Rows();
    tick = Find(rows, "TickEvent");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->handlers, 1);
    EXPECT_EQ(tick->sendsLastSecond, 3u + 3 + 1 + 0);
    // The bus was given the address of a local, so it has to be removed before the test returns.
    orvo::EventManager::UnregisterHandler<&Counter::OnTick>(&a);
}

TEST_F(EventBusViewTest, AClassFirstSentWithinTheSecondCountsEverySend) {
    runtime().SetFixedDelta(0.25f);
    // Two seconds of empty samples come first, so the view is well past its start when LateEvent
    // appears. Both sending frames must count, 2 + 5 = 7.
    for (int frame = 0; frame < 8; ++frame) Frame(0);
    Frame(0, 2);
    Frame(0, 5);
    const std::vector<orvo::EventBusView::Row> rows = view.Rows();
    const auto* late = Find(rows, "LateEvent");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->handlers, 0);
    EXPECT_EQ(late->sendsLastSecond, 7u);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.name < y.name; }));
}

TEST_F(EventBusViewTest, SendsOlderThanASecondAreNotCounted) {
    runtime().SetFixedDelta(0.25f);
    Frame(9);
    // Four empty frames fill the whole window and push the nine sends out of it.
    for (int frame = 0; frame < 4; ++frame) Frame(0);
    const std::vector<orvo::EventBusView::Row> rows = view.Rows();
    const auto* tick = Find(rows, "TickEvent");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->sendsLastSecond, 0u);
}

}  // namespace
