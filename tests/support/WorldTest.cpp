// The fresh-world fixture.
#include "support/WorldTest.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace testing_support {
namespace {
// The console log is quiet unless HOUSE_TEST_LOG is set; tests capture it.
void QuietConsole() { engine::Log::SetConsoleEnabled(std::getenv("HOUSE_TEST_LOG") != nullptr); }
}  // namespace

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "house-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it needs a writable string; the returned path
    // copies the text before pattern goes away.
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("cannot make a temporary folder");
    return made;
}

void FreshContextPerTest::OnTestStart(const ::testing::TestInfo&) {
    _context = std::make_unique<engine::Context>();
    QuietConsole();
}

void FreshContextPerTest::OnTestEnd(const ::testing::TestInfo&) { _context.reset(); }

WorldTest::WorldTest() : _dataFolder(MakeTempFolder()) { NewProcess(); }

void WorldTest::Restart(engine::HeadlessSettings settings) {
    // Replaces whatever folder the caller set, so the files of this test stay in use.
    settings.dataFolder = _dataFolder.string();
    _runtime->Reconfigure(std::move(settings));
}

void WorldTest::NewProcess(engine::HeadlessSettings settings) {
    settings.dataFolder = _dataFolder.string();
    // The old runtime must be gone before the next is built; assigning directly would have both
    // alive at once.
    _runtime.reset();
    _runtime = std::make_unique<engine::HeadlessRuntime>(std::move(settings));
    QuietConsole();
}

WorldTest::~WorldTest() {
    // The runtime ends before its folder is removed. The error code keeps a failed removal from
    // throwing out of the destructor.
    _runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

}  // namespace testing_support
