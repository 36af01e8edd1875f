// The configurable values and the file that may set them.
#include "framework/publishing/RemoteConfigurationSystem.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace orvo {

void RemoteConfigurationSystem::Initialize() {
    BaseSystem::Initialize();
    ApplyFile();
}

void RemoteConfigurationSystem::ApplyFile() {
    const std::filesystem::path path = std::filesystem::path(engine::Application::persistentDataPath()) / FILE_NAME;
    try {
        engine::FileSystem& files = engine::Files();
        if (!files.Exists(path)) return;
        const std::vector<uint8_t> bytes = files.ReadFile(path);
        // Read into a copy, so a bad value late in the file leaves the earlier ones alone too.
        Values read = _values;
        ReadJsonFields(nlohmann::json::parse(bytes.begin(), bytes.end()), read.JsonFields());
        _values = read;
    } catch (const std::exception& error) {
        engine::Log::Warning("Remote configuration: '{}' was not applied, the defaults stay: {}", path.string(),
                             error.what());
    }
}

}  // namespace orvo
