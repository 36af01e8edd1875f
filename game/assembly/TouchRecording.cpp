// Capturing a session's start, and the recording file written and read.
#include "game/assembly/TouchRecording.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <span>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/serialization/StrictJson.h"
#include "framework/save/Base64.h"
#include "framework/save/SaveSystem.h"

namespace house {
namespace {

using nlohmann::json;

// Turns a session's start, frames and final save into one JSON document and back, and tells
// whether a recording can play in the present context. Capture gathers the start, Write lays it
// out with the frames, and Read rebuilds the same structure through a Reader whose first failed
// check throws, so a caller gets a complete recording or none. RefusalFor then compares two starts
// and reports the first difference. An absent save is written as null, which keeps it distinct
// from a save file that exists but is empty.
json BytesOrNull(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? json(orvo::Base64Encode(*bytes)) : json(nullptr);
}

// Reading one document, each refusal naming the field it found wrong.
class Reader {
public:
    explicit Reader(std::string file) : _file(std::move(file)) {}

    // Has to stay noreturn: Bytes ends in a call to it without returning a value, and the other
    // methods use the value they have just checked with no else branch.
    [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
        throw TouchRecordingError(_file + ": " + field + ": " + reason);
    }
    // The result refers into object, so it lives only as long as the parsed document. A key that
    // holds null passes; whether null is allowed is for the caller to decide. The key is the local
    // name, field the full path shown in the message.
    const json& Member(const json& object, const char* key, const std::string& field) const {
        if (!object.is_object() || !object.contains(key)) Fail(field, "is missing");
        return object.at(key);
    }
    template <class T>
    T Number(const json& value, const std::string& field) const {
        if (!value.is_number()) Fail(field, "is not a number");
        const double number = value.get<double>();
        // Applies to whole-number types only. The trip through int64_t drops a fraction, so 2.5
        // comes back as 2 and is refused, while 3.0 passes. The limits then refuse what T cannot
        // hold, such as -1 for the unsigned seed.
        if (std::is_integral_v<T> && (number != static_cast<double>(static_cast<int64_t>(number)) ||
                                      number < static_cast<double>(std::numeric_limits<T>::lowest()) ||
                                      number > static_cast<double>(std::numeric_limits<T>::max())))
            Fail(field, "is not a whole number in range");
        return value.get<T>();
    }
    // Null gives an empty optional, the counterpart of BytesOrNull.
    std::optional<std::vector<uint8_t>> Bytes(const json& value, const std::string& field) const {
        if (value.is_null()) return std::nullopt;
        if (!value.is_string()) Fail(field, "is neither Base64 text nor null");
        // The decoder's exception does not know which field it was given, so it is turned into a
        // refusal that names the field.
        try {
            return orvo::Base64Decode(value.get<std::string>());
        } catch (const std::exception& e) {
            Fail(field, std::string("is not Base64: ") + e.what());
        }
    }

private:
    // Used only to begin the messages; the Reader never opens it.
    std::string _file;
};

// ReadStart must follow the same keys and, for screen and safeArea, the same order of numbers,
// since it reads those two by position.
json StartJson(const TouchRecordingStart& start) {
    const engine::Rect& safe = start.safeArea;
    // The JSON library makes an object of a braced list when every item is a pair that begins with
    // a string, and an array otherwise. That is why the outer list becomes an object while screen
    // and safeArea stay arrays.
    return {{"save", BytesOrNull(start.saveFile)},
            {"backup", start.saveBackup ? json(*start.saveBackup) : json(nullptr)},
            {"level", start.startLevel ? json(*start.startLevel) : json(nullptr)},
            {"seed", start.seed},
            {"screen", {start.screenWidth, start.screenHeight, start.screenDpi}},
            {"safeArea", {safe.x, safe.y, safe.width, safe.height}}};
}

// All six fields must be present. Null is accepted for save, backup and level, where it means
// none; the seed and the screen values must be real numbers.
TouchRecordingStart ReadStart(const Reader& r, const json& start) {
    TouchRecordingStart out;
    out.saveFile = r.Bytes(r.Member(start, "save", "start.save"), "start.save");
    const json& backup = r.Member(start, "backup", "start.backup");
    if (!backup.is_null() && !backup.is_string()) r.Fail("start.backup", "is neither text nor null");
    if (backup.is_string()) out.saveBackup = backup.get<std::string>();
    const json& level = r.Member(start, "level", "start.level");
    if (!level.is_null()) out.startLevel = r.Number<int>(level, "start.level");
    out.seed = r.Number<uint32_t>(r.Member(start, "seed", "start.seed"), "start.seed");
    const json& screen = r.Member(start, "screen", "start.screen");
    // The size is checked before indexing, because reading past the end of a const JSON array is
    // undefined rather than an error.
    if (!screen.is_array() || screen.size() != 3) r.Fail("start.screen", "is not [width, height, dpi]");
    out.screenWidth = r.Number<int>(screen[0], "start.screen[0]");
    out.screenHeight = r.Number<int>(screen[1], "start.screen[1]");
    out.screenDpi = r.Number<float>(screen[2], "start.screen[2]");
    const json& safe = r.Member(start, "safeArea", "start.safeArea");
    if (!safe.is_array() || safe.size() != 4) r.Fail("start.safeArea", "is not [x, y, width, height]");
    out.safeArea = {r.Number<float>(safe[0], "start.safeArea[0]"), r.Number<float>(safe[1], "start.safeArea[1]"),
                    r.Number<float>(safe[2], "start.safeArea[2]"), r.Number<float>(safe[3], "start.safeArea[3]")};
    return out;
}

// Takes the frames as Write lays them out. For example, [12, 0.5, [[0, 100, 200, true]]] becomes
// frame 12 with a delta of 0.5 and one touch held down at 100, 200.
engine::RecordedFrame ReadFrame(const Reader& r, const json& frame, const std::string& field) {
    if (!frame.is_array() || frame.size() < 2 || frame.size() > 3) r.Fail(field, "is not [frame, delta, touches]");
    engine::RecordedFrame out{.frame = r.Number<int64_t>(frame[0], field + "[0]"),
                              .delta = r.Number<float>(frame[1], field + "[1]")};
    // Write leaves the list out when no finger touches, so two items mean no touches. An empty
    // third item gives the same result.
    if (frame.size() == 2) return out;
    if (!frame[2].is_array()) r.Fail(field + "[2]", "is not a list of touches");
    for (size_t t = 0; t < frame[2].size(); ++t) {
        const json& touch = frame[2][t];
        // Extends the path for messages: the first touch of frames[3] is frames[3][2][0], and its
        // x is frames[3][2][0][1].
        const std::string at = fmt::format("{}[2][{}]", field, t);
        // The tests run left to right, so touch[3] is looked at only once the touch is known to
        // have four items.
        if (!touch.is_array() || touch.size() != 4 || !touch[3].is_boolean()) r.Fail(at, "is not [id, x, y, down]");
        out.touches.push_back(
            {.id = r.Number<int>(touch[0], at + "[0]"),
             .position = {r.Number<float>(touch[1], at + "[1]"), r.Number<float>(touch[2], at + "[2]")},
             .down = touch[3].get<bool>()});
    }
    return out;
}

std::string ScreenText(const TouchRecordingStart& s) {
    return fmt::format("{}x{} at {} dpi, safe area {},{} {}x{}", s.screenWidth, s.screenHeight, s.screenDpi,
                       s.safeArea.x, s.safeArea.y, s.safeArea.width, s.safeArea.height);
}

std::string LevelText(const std::optional<int>& level) { return level ? fmt::format("--level {}", *level) : "none"; }

}  // namespace

// Everything but startLevel comes from the current engine context, so this must run while that
// context is up. The recorder stores the result in the recording; a replay captures its own to
// compare with the stored one.
TouchRecordingStart TouchRecordingStart::Capture(std::optional<int> startLevel) {
    TouchRecordingStart start;
    const std::filesystem::path save = orvo::SaveSystem::SaveFullPath();
    if (engine::Files().Exists(save)) start.saveFile = engine::Files().ReadFile(save);
    // Asked first so that a missing backup stays an empty optional instead of becoming whatever
    // text GetString gives for an absent key.
    if (orvo::SaveSystem::HasBackup())
        start.saveBackup = engine::Prefs::GetString(orvo::SaveSystem::SavePrefsBackupKey());
    start.startLevel = startLevel;
    start.seed = engine::Random::Seed();
    start.screenWidth = engine::Application::screenWidth();
    start.screenHeight = engine::Application::screenHeight();
    start.screenDpi = engine::Application::screenDpi();
    start.safeArea = engine::Application::safeArea();
    return start;
}

void TouchRecording::Write(const std::filesystem::path& file) const {
    json frameList = json::array();
    for (const engine::RecordedFrame& frame : frames) {
        // Becomes the array [frame, delta]. Floating-point numbers are written with enough digits
        // to parse back to the same value, so deltas and positions lose nothing in the text.
        json entry = {frame.frame, frame.delta};
        // Frames without touches stay two items long, which keeps the file small when long
        // stretches pass with no finger down.
        if (!frame.touches.empty()) {
            json touches = json::array();
            for (const engine::RawTouch& t : frame.touches)
                touches.push_back({t.id, t.position.x, t.position.y, t.down});
            entry.push_back(std::move(touches));
        }
        frameList.push_back(std::move(entry));
    }
    const json document = {{"format", FORMAT},
                           {"version", VERSION},
                           {"content", content},
                           {"start", StartJson(start)},
                           {"frames", std::move(frameList)},
                           {"end", {{"save", BytesOrNull(endSave)}}}};
    // Without an indent argument dump puts the whole document on one line.
    const std::string text = document.dump() + "\n";
    try {
        engine::WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot write the recording " + file.string() + ": " + e.what());
    }
}

std::optional<std::vector<uint8_t>> TouchRecording::ReadSaveFile(const std::filesystem::path& file) {
    // With an error code, exists reports a failure there instead of throwing a filesystem_error.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    // Binary mode prevents newline translation, which would change the bytes that a replay later
    // compares one by one.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + " cannot be read");
    // Stream buffer iterators take the raw bytes; formatted input would skip those that look like
    // white space.
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}};
}

// Format and version are checked before the other fields, so a different kind of file is refused
// for what it is and not for the first field it happens to lack.
TouchRecording TouchRecording::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TouchRecordingError(file.string() + ": cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const Reader r(file.string());
    json document;
    try {
        document = engine::ParseStrictJson(text);
    } catch (const engine::StrictJsonError& e) {
        // The parser gives a path and a reason of its own; an empty path is shown as the document
        // itself.
        r.Fail(e.path().empty() ? "(document)" : e.path(), e.reason());
    }
    const json& format = r.Member(document, "format", "format");
    if (format != FORMAT) r.Fail("format", std::string("is not \"") + FORMAT + "\"");
    if (r.Number<int>(r.Member(document, "version", "version"), "version") != VERSION)
        r.Fail("version", fmt::format("is not {}, the version this program reads", VERSION));
    TouchRecording recording;
    const json& digest = r.Member(document, "content", "content");
    if (!digest.is_string()) r.Fail("content", "is not text");
    recording.content = digest.get<std::string>();
    recording.start = ReadStart(r, r.Member(document, "start", "start"));
    const json& frames = r.Member(document, "frames", "frames");
    if (!frames.is_array()) r.Fail("frames", "is not a list");
    for (size_t i = 0; i < frames.size(); ++i) {
        recording.frames.push_back(ReadFrame(r, frames[i], fmt::format("frames[{}]", i)));
        // Frame numbers must rise strictly but may have gaps: 5 then 8 is accepted, 5 then 5 is
        // refused. The frame just read is already in the list, so both indexes are valid.
        if (i > 0 && recording.frames[i].frame <= recording.frames[i - 1].frame)
            r.Fail(fmt::format("frames[{}][0]", i), "does not come after the frame before");
    }
    recording.endSave = r.Bytes(r.Member(r.Member(document, "end", "end"), "save", "end.save"), "end.save");
    return recording;
}

// Checks content, save, level and screen in that order and stops at the first difference, so a
// later one shows only when the earlier ones are resolved. The seed is left out of the comparison.
std::string TouchRecording::RefusalFor(const std::string& contentDigest, const TouchRecordingStart& here) const {
    if (content != contentDigest)
        return fmt::format("the recording was made on other content (digest {}; this content's is {})", content,
                           contentDigest);
    if (start.saveFile != here.saveFile || start.saveBackup != here.saveBackup) {
        // Either the file or the backup alone counts as a save. A recording with neither, met by a
        // folder with only a backup, reads as a fresh save against a save, with the hint to reset.
        // If both sides have one, the message says they differ.
        const bool recordedSave = start.saveFile || start.saveBackup;
        const bool hereSave = here.saveFile || here.saveBackup;
        return fmt::format("the recording starts from {}; this data folder has {}",
                           recordedSave ? "a saved game" : "a fresh save",
                           !hereSave      ? "no save"
                           : recordedSave ? "a different save"
                                          : "a save (try --reset-save)");
    }
    if (start.startLevel != here.startLevel)
        return fmt::format("the recording starts at {}; this run at {}", LevelText(start.startLevel),
                           LevelText(here.startLevel));
    // The dpi and safe area are compared without tolerance. This works because the recorded floats
    // come back from the JSON unchanged.
    if (start.screenWidth != here.screenWidth || start.screenHeight != here.screenHeight ||
        start.screenDpi != here.screenDpi || start.safeArea != here.safeArea)
        return "the recording was made on a screen of " + ScreenText(start) + "; this one is " + ScreenText(here);
    return {};
}

}  // namespace house
