// One frame's draw list.
#include "backends/render/FrameBuilder.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine::render {

// Fills one reused draw list per frame and finds the font and pictures it needs. The scene and
// shape builders share one texture table, so their texture ids agree. Build runs the scene before
// the canvases, because the UI builder is handed the scene builder; the list it returns is
// overwritten by the next Build.
FrameBuilder::FrameBuilder() : _scene(_textures), _shapes(_textures), _ui(_shapes) {}

const DrawList& FrameBuilder::Build(int screenWidth, int screenHeight) {
    _list.Clear();
    _list.screenWidth = screenWidth;
    _list.screenHeight = screenHeight;
    _scene.Build(_list);
    _ui.Build(_list, _scene, _font.get());
    return _list;
}

std::filesystem::path FindFont(const std::filesystem::path& contentDir) {
    std::error_code error;
    std::filesystem::path shipped = contentDir / "fonts" / "DejaVuSans.ttf";
    // An empty contentDir would turn the path into one relative to the working directory, so it is
    // skipped.
    if (!contentDir.empty() && std::filesystem::is_regular_file(shipped, error)) return shipped;
    std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(system, error)) return system;
    return {};
}

void UseContent(FrameBuilder& frame, const std::filesystem::path& contentDir) {
    const std::filesystem::path font = FindFont(contentDir);
    if (font.empty()) {
        Log::Warning("No font found under {}; text is not drawn.", (contentDir / "fonts").string());
    } else {
        try {
            frame.SetFont(FontAtlas::Load(font));
        } catch (const std::runtime_error& e) {
            Log::Warning("{}; text is not drawn.", e.what());
        }
    }
    // Set even when no font loaded, so pictures do not depend on text.
    frame.SetContentDir(contentDir);
}

}  // namespace engine::render
