// The file writer: work handed over runs off the frame, in order, on the file system installed when
// it was handed over; a newer write of a key replaces a queued older one; the frame hears of each
// end when it polls or waits.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriter.h"
#include "support/PowerLossFileSystem.h"
#include "support/WorldTest.h"

namespace {

using engine::FileSystem;
using engine::FileWriter;
using FileWriterTest = testing_support::WorldTest;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Holds the writer's thread inside a write until released, so that what is queued behind it stays
// queued for as long as a test needs.
struct Gate {
    // A promise can be set only once, so a gate serves a single run of its work; a second run
    // would throw at entered.
    std::promise<void> entered, released;
    // Members are initialised in the order they are declared, so this must stay below released,
    // whose future can be taken only once.
    std::shared_future<void> open = released.get_future().share();

    // The work keeps a pointer to the gate, so the gate must live until the work has ended.
    FileWriter::Work Work() {
        return [this](FileSystem&) {
            entered.set_value();
            open.wait();
        };
    }
};

TEST_F(FileWriterTest, WritesOffTheFrameAndTellsTheEndOnWait) {
    FileWriter& writer = FileWriter::Current();
    const auto path = dataFolder() / "a.dat";
    std::thread::id ranOn;
    // The optional tells "not called yet" apart from "called with an empty error", which is how
    // success is reported.
    std::optional<std::string> told;
    writer.Submit(
        "a",
        [&](FileSystem& files) {
            ranOn = std::this_thread::get_id();
            engine::WriteFileAtomically(files, path, Bytes("content"));
        },
        [&](const std::string& error) { told = error; });
    // Both callbacks hold references to locals, so the test must wait here before it reads them or
    // returns.
    writer.Wait();
    EXPECT_TRUE(writer.Idle());
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(*told, "");
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(engine::ReadWholeFile(path), Bytes("content"));
}

TEST_F(FileWriterTest, ANewerWriteOfAKeyReplacesTheQueuedOneAndOthersKeepTheirOrder) {
    FileWriter& writer = FileWriter::Current();
    Gate gate;
    std::vector<std::string> ran, told;
    auto job = [&](const std::string& name) { return [&ran, name](FileSystem&) { ran.push_back(name); }; };
    auto done = [&](const std::string& name) { return [&told, name](const std::string&) { told.push_back(name); }; };
    writer.Submit("gate", gate.Work(), nullptr);
    gate.entered.get_future().wait();
    // All three are queued behind the gate. The second save takes over the first one's place in
    // the queue, ahead of prefs, rather than joining at the end.
    writer.Submit("save", job("save 1"), done("save 1"));
    writer.Submit("prefs", job("prefs 1"), done("prefs 1"));
    writer.Submit("save", job("save 2"), done("save 2"));
    EXPECT_FALSE(writer.Idle());
    // The gate must open before Wait, which would otherwise block forever on the held thread.
    gate.released.set_value();
    writer.Wait();
    EXPECT_EQ(ran, (std::vector<std::string>{"save 2", "prefs 1"}));
    // The replaced write is dropped together with its callback: "save 1" is told neither as a
    // success nor as a failure.
    EXPECT_EQ(told, (std::vector<std::string>{"save 2", "prefs 1"}));
}

TEST_F(FileWriterTest, AWriteThatBegunIsNotReplacedButFollowed) {
    FileWriter& writer = FileWriter::Current();
    Gate gate;
    std::vector<std::string> ran;
    writer.Submit("save", gate.Work(), [&](const std::string&) { ran.push_back("first"); });
    // Without this wait the gate's own work might still be queued under "save" and be replaced by
    // the next Submit, so it would never run.
    gate.entered.get_future().wait();
    writer.Submit(
        "save", [&](FileSystem&) { ran.push_back("second ran"); }, nullptr);
    gate.released.set_value();
    writer.Wait();
    // "first" is added by a callback and "second ran" by the work itself. Wait lets the thread
    // finish both writes before it runs callbacks, hence this order.
    EXPECT_EQ(ran, (std::vector<std::string>{"second ran", "first"}));
}

TEST_F(FileWriterTest, AFailureIsToldOnlyWhenTheFramePolls) {
    FileWriter& writer = FileWriter::Current();
    std::optional<std::string> told;
    // The exception is caught on the writer's thread and reaches the callback as the text of its
    // what().
    writer.Submit(
        "a", [](FileSystem&) { throw std::runtime_error("disk full"); },
        [&](const std::string& error) { told = error; });
    while (!writer.Idle()) std::this_thread::yield();
    // Idle means that no work is left, not that the callbacks have run: the result is still held
    // for the next Poll.
    EXPECT_FALSE(told.has_value()) << "told on the writer's thread";
    writer.Poll();
    EXPECT_EQ(told, "disk full");
}

TEST_F(FileWriterTest, WorkUsesTheFileSystemInstalledWhenItWasHandedOver) {
    auto device = std::make_shared<testing_support::PowerLossFileSystem>();
    // The folder is made on the device as well, since the write goes there and not to the real
    // disk.
    device->CreateFolders(dataFolder());
    engine::SetFiles(device);
    FileWriter& writer = FileWriter::Current();
    Gate gate;
    writer.Submit("gate", gate.Work(), nullptr);
    gate.entered.get_future().wait();
    const auto path = dataFolder() / "b.dat";
    writer.Submit(
        "b", [path](FileSystem& files) { engine::WriteFileAtomically(files, path, Bytes("on the device")); }, nullptr);
    // The installed file system changes while "b" is still queued, so a writer that looked it up
    // only when the work ran would put the file on the real disk.
    engine::SetFiles(nullptr);
    gate.released.set_value();
    writer.Wait();
    // This asks the real disk directly, past the engine's file system.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(device->ReadFile(path), Bytes("on the device"));
}

TEST_F(FileWriterTest, DroppingTheWriterFinishesWhatWasQueued) {
    const auto path = dataFolder() / "c.dat";
    Gate gate;  // outlives the writer, whose thread may still be waiting on it when the scope ends
    {
        // A writer of the test's own, not the current one, so that the end of the scope destroys
        // it.
        FileWriter writer;
        writer.Submit("gate", gate.Work(), nullptr);
        gate.entered.get_future().wait();
        writer.Submit(
            "c", [path](FileSystem& files) { engine::WriteFileAtomically(files, path, Bytes("kept")); }, nullptr);
        // This must come before the closing brace: the destructor waits for the queue to finish
        // and would hang on a closed gate.
        gate.released.set_value();
    }
    EXPECT_EQ(engine::ReadWholeFile(path), Bytes("kept"));
}

}  // namespace
