// The overlay's panels through Dear ImGui: one DebugUi over ImGui's widgets, and ImGui's frame.
#include "backends/sdl/ImGuiOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <string_view>

#include "backends/sdl/SdlPlatform.h"
#include "engine/platform/DebugOverlay.h"

namespace engine::sdl {
namespace {

// ImGui takes NUL-ended labels; one buffer reused for every call of a frame.
class ImGuiUi final : public DebugUi {
public:
    void Heading(std::string_view text) override {
        ImGui::Separator();
        Text(text);
    }
    // Takes both ends of the view, so no NUL is needed and the shared label buffer stays
    // untouched. The text is not a format string: a % prints as it is.
    void Text(std::string_view text) override { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }
    // The label is printed beneath the plot, because the ## in the plot's own name hides it. The
    // scale is fixed from 0 to scaleMax, so with scaleMax 40 a value of 10 draws a quarter of the
    // way up, whatever the other values are.
    void Graph(std::string_view label, std::span<const float> values, float scaleMax) override {
        ImGui::PlotLines("##graph", values.data(), static_cast<int>(values.size()), 0, nullptr, 0, scaleMax,
                         ImVec2(0, 80));
        Text(label);
    }
    bool Button(std::string_view label) override { return ImGui::Button(Z(label)); }
    void SameLine() override { ImGui::SameLine(); }
    // The zero steps leave out ImGui's plus and minus buttons. True comes back only on the frame
    // Enter is pressed, so callers should act on the result and not on each keystroke.
    bool EditInt(std::string_view label, int& value) override {
        FillWhenUnlabelled(label);
        return ImGui::InputInt(Z(label), &value, 0, 0, ImGuiInputTextFlags_EnterReturnsTrue);
    }
    bool EditBool(std::string_view label, bool& value) override { return ImGui::Checkbox(Z(label), &value); }
    // Shows six significant digits, so 1234567 reads 1.23457e+06. Like EditInt, it reports an edit
    // on Enter.
    bool EditDouble(std::string_view label, double& value) override {
        FillWhenUnlabelled(label);
        return ImGui::InputDouble(Z(label), &value, 0, 0, "%.6g", ImGuiInputTextFlags_EnterReturnsTrue);
    }
    bool EditString(std::string_view label, std::string& value) override {
        FillWhenUnlabelled(label);
        return ImGui::InputText(Z(label), &value, ImGuiInputTextFlags_EnterReturnsTrue);
    }
    // Unlike the Enter-confirmed edits, this returns true on every frame in which the value moves,
    // so one drag can report many times.
    bool Slider(std::string_view label, float& value, float min, float max) override {
        return ImGui::SliderFloat(Z(label), &value, min, max, "%.2f");
    }
    // selected only sets the highlight; the caller keeps the choice and updates it when a click
    // returns true.
    bool Pick(std::string_view label, bool selected) override { return ImGui::Selectable(Z(label), selected); }
    // Call EndTable only after a true result; ImGui has opened no table when this returns false.
    // headers must hold at least one entry, and NextCell then walks the columns in that order.
    bool BeginTable(std::string_view id, std::span<const std::string_view> headers) override {
        if (!ImGui::BeginTable(Z(id), static_cast<int>(headers.size()),
                               ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_SizingFixedFit))
            return false;
        // The last column (a value, an edit) takes what the others leave.
        for (size_t i = 0; i < headers.size(); ++i)
            ImGui::TableSetupColumn(Z(headers[i]), i + 1 == headers.size() ? ImGuiTableColumnFlags_WidthStretch : 0);
        // The header row prints the names given to TableSetupColumn, so it has to follow the loop
        // above and precede the first NextRow.
        ImGui::TableHeadersRow();
        return true;
    }
    void NextRow() override { ImGui::TableNextRow(); }
    void NextCell() override { ImGui::TableNextColumn(); }
    void EndTable() override { ImGui::EndTable(); }

private:
    // A control without a visible label (a table cell's) takes the whole width it has.
    static void FillWhenUnlabelled(std::string_view label) {
        // ImGui hides a label from ## onwards but still derives the widget's ID from it, so such
        // labels must differ within a table. The negative width reaches to the right edge and
        // applies to the next item only, so this call goes right before the widget.
        if (label.starts_with("##")) ImGui::SetNextItemWidth(-FLT_MIN);
    }
    // The pointer lasts until the next call of Z, which overwrites the buffer. One ImGui call can
    // therefore take only one label made this way.
    const char* Z(std::string_view text) {
        _label.assign(text);
        return _label.c_str();
    }
    std::string _label;
};

}  // namespace

// Keeps ImGui's types out of the header. The overlay's destructor is defined below this struct
// because unique_ptr needs the complete type to delete it.
struct ImGuiOverlay::Impl {
    ImGuiUi ui;
};

// The context comes first: the style, the IO settings and both backends all live in it.
ImGuiOverlay::ImGuiOverlay(SDL_Window* window, void* glContext) : _impl(std::make_unique<Impl>()) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The data folder is the game's; the overlay keeps no layout file.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 300 es")) {
        ImGui::DestroyContext();
        throw SdlPlatformError("the debug overlay cannot draw on this GL context");
    }
}

// Takes things down in reverse order of creation; the backends find their state through the
// context, so that goes last.
ImGuiOverlay::~ImGuiOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

// ImGui sees every event, including those the game gets too. The capture flags were worked out by
// the latest NewFrame, so the answer reflects the last drawn frame, not this event. Window events
// and other types are never withheld from the game.
bool ImGuiOverlay::HandleEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

// Both backends start their frame before ImGui::NewFrame, which reads the display size and elapsed
// time they supply.
void ImGuiOverlay::Draw() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // At first the panels share the window's height down its left side; each may be moved, folded
    // or resized after.
    const auto& panels = DebugOverlay::Get().panels();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float margin = 6;
    // Counting at least one panel keeps the division below valid when none are registered.
    const float count = static_cast<float>(panels.empty() ? 1 : panels.size());
    // The margins above, between and below the panels come off first. Three panels in 720 pixels
    // get (720 - 24) / 3 = 232 each, with tops at 6, 244 and 482, and the last ends 6 short of the
    // bottom.
    const float height = (screen.y - margin * (count + 1)) / count;
    const float width = std::min(440.0f, screen.x - 2 * margin);
    float y = margin;
    for (const std::unique_ptr<DebugPanel>& panel : panels) {
        const std::string title(panel->Title());
        // ImGui identifies a window by its title, so panels need distinct titles to get separate
        // windows. The position and size apply only the first time a title is seen, which leaves
        // the user's later changes alone.
        ImGui::SetNextWindowPos(ImVec2(margin, y), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowBgAlpha(0.85f);
        y += height + margin;
        // Begin returns false for a folded window, whose contents can be skipped, but End must be
        // called either way, unlike EndTable.
        if (ImGui::Begin(title.c_str())) panel->Draw(_impl->ui);
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::sdl
