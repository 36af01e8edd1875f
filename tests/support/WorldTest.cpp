// The fresh-world fixture.
#include "support/WorldTest.h"

#include <cstdlib>
#include <string>

namespace testing_support {

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "house-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("cannot make a temporary folder");
    return made;
}

void WorldTest::SetUp() {
    engine::ProcessState::ResetAll();
    _dataFolder = MakeTempFolder();
    engine::HeadlessSettings settings;
    settings.dataFolder = _dataFolder.string();
    _runtime = std::make_unique<engine::HeadlessRuntime>(settings);
}

void WorldTest::Restart(engine::HeadlessSettings settings) {
    settings.dataFolder = _dataFolder.string();
    _runtime.reset();
    _runtime = std::make_unique<engine::HeadlessRuntime>(settings);
}

void WorldTest::TearDown() {
    engine::ProcessState::ResetAll();
    _runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

}  // namespace testing_support
