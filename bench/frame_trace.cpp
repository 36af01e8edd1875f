// The frame-time trace: a room dragged over the largest shipped board for two minutes of frames,
// with the periodic save coming every few seconds, each frame's wall time written to a CSV file and
// summed up at the end. The save's frame must stay under a millisecond: the frame only serialises
// the store and hands the bytes over; the writer's thread makes the files and flushes them.
//
//   frame_trace [--seconds S] [--save-every S] [--unpaced] [--in-frame] [--csv FILE]
//
// Frames are paced at 60 a second in real time unless --unpaced, so the disk has the time between
// frames it has in play. The game's own periodic save (every 90 s of play) runs as well, counted
// among the frames without a save; --save-every adds the same steps every S seconds so that two
// minutes hold many saves (0: the game's own only).
// --in-frame writes the save in the frame instead, waiting for the disk, to compare with.
// Exits 1 when a frame in which a save was handed over took more than a millisecond.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/Prefs.h"
#include "framework/save/SaveSystem.h"
#include "support/DraggedLevel.h"

namespace {

struct Options {
    double seconds = 120;
    double saveEvery = 2;
    bool paced = true;
    bool inFrame = false;
    std::string csv = "frame-trace.csv";
};

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(
        stderr,
        "frame_trace: %s\nusage: frame_trace [--seconds S] [--save-every S] [--unpaced] [--in-frame] [--csv FILE]\n",
        problem.c_str());
    std::exit(2);
}

double PositiveNumber(std::string_view flag, const char* text, bool zeroAllowed) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value > 0 || (zeroAllowed && value == 0)))
        Usage(std::string(flag) + " needs a " + (zeroAllowed ? "non-negative" : "positive") + " number, not '" + text +
              "'");
    return value;
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) Usage(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--seconds")
            options.seconds = PositiveNumber(arg, value(), false);
        else if (arg == "--save-every")
            options.saveEvery = PositiveNumber(arg, value(), true);
        else if (arg == "--unpaced")
            options.paced = false;
        else if (arg == "--in-frame")
            options.inFrame = true;
        else if (arg == "--csv")
            options.csv = value();
        else
            Usage("unknown argument '" + std::string(arg) + "'");
    }
    return options;
}

struct Frame {
    double micros;
    bool saved;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void Summarise(const char* what, const std::vector<double>& micros) {
    if (micros.empty()) {
        std::printf("%-22s none\n", what);
        return;
    }
    std::printf("%-22s %6zu frames  median %7.1f µs  p99 %7.1f µs  max %7.1f µs\n", what, micros.size(),
                Percentile(micros, 0.5), Percentile(micros, 0.99), *std::max_element(micros.begin(), micros.end()));
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    bench::DraggedLevel level(std::filesystem::path(HOUSE_SOURCE_DIR) / "content");
    auto* store = orvo::Orvo::GetSystem<orvo::SaveSystem>();

    using Clock = std::chrono::steady_clock;
    const float delta = level.runtime->fixedDelta();
    const auto frames = static_cast<int64_t>(options.seconds / static_cast<double>(delta));
    const auto saveFrames = static_cast<int64_t>(options.saveEvery / static_cast<double>(delta));
    std::vector<Frame> trace;
    trace.reserve(static_cast<size_t>(frames));
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(delta));
    auto next = Clock::now();
    for (int64_t i = 0; i < frames; ++i) {
        if (options.paced) {
            next += period;
            std::this_thread::sleep_until(next);
        }
        level.fingers->MoveTo(0, level.Sweep(i));
        level.fingers->Wait(1);
        const bool save = saveFrames > 0 && i % saveFrames == saveFrames - 1;
        const auto start = Clock::now();
        level.runtime->Step();
        if (save) {  // the periodic save's own steps
            store->SaveAll();
            if (options.inFrame) {
                store->Write();
                engine::Prefs::Save();
            } else {
                store->WriteInBackground();
                engine::Prefs::SaveInBackground();
            }
        }
        const auto end = Clock::now();
        trace.push_back({std::chrono::duration<double, std::micro>(end - start).count(), save});
    }
    orvo::SaveSystem::WaitForWrites();
    if (!level.held || level.held->IsOnGrid()) {
        std::fprintf(stderr, "frame_trace: the room was let go during the drag; the trace is not of a drag\n");
        return 1;
    }

    std::ofstream csv(options.csv);
    csv << "frame,micros,saved\n";
    std::vector<double> plain;
    std::vector<double> saving;
    for (size_t i = 0; i < trace.size(); ++i) {
        csv << i << ',' << trace[i].micros << ',' << (trace[i].saved ? 1 : 0) << '\n';
        (trace[i].saved ? saving : plain).push_back(trace[i].micros);
    }
    csv.close();
    if (!csv) {
        std::fprintf(stderr, "frame_trace: could not write %s\n", options.csv.c_str());
        return 1;
    }

    const auto slow = std::count_if(saving.begin(), saving.end(), [](double micros) { return micros > 1000; });
    std::printf("%s (%dx%d), %.0f s of frames%s, a save every %.1f s%s; trace in %s\n", level.levelId.c_str(),
                level.board.width, level.board.height, options.seconds, options.paced ? " paced at 60 a second" : "",
                options.saveEvery, options.inFrame ? " written in the frame" : "", options.csv.c_str());
    Summarise("frames without a save", plain);
    Summarise("frames with a save", saving);
    std::printf("save frames over 1 ms: %td of %zu\n", slow, saving.size());
    return slow == 0 ? 0 : 1;
}
