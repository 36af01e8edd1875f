// A DebugUi for tests: notes what the panels draw, and presses the buttons, picks the lines and
// sets the values it is told to, by label.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/DebugOverlay.h"
#include "framework/save/SaveValue.h"

namespace testing_support {

// Answers a panel's calls from what the test has queued and records what it was asked to draw.
// Buttons and picks look in press, typed fields in edits and sliders in slides; a queued entry is
// used up by the first control that asks for its label, so drawing the panel again does not repeat
// the action. A test fills these, draws, then reads texts and seen, which keep growing from one
// draw to the next.
class ScriptedDebugUi : public engine::DebugUi {
public:
    std::vector<std::string> texts;
    std::set<std::string> press;
    std::map<std::string, orvo::SaveValue> edits;
    std::map<std::string, float> slides;
    std::vector<std::string> seen;  // every control's label, in order

    void Heading(std::string_view text) override { texts.emplace_back(text); }
    void Text(std::string_view text) override { texts.emplace_back(text); }
    void Graph(std::string_view label, std::span<const float> values, float scaleMax) override {
        texts.emplace_back(label);
        // Only the number of points and the scale of the latest graph are kept; the span belongs
        // to the caller, so no view of it is held.
        graphPoints = values.size();
        graphMax = scaleMax;
    }
    bool Button(std::string_view label) override { return Control(label); }
    void SameLine() override {}
    bool EditInt(std::string_view label, int& value) override { return Edit(label, value); }
    bool EditBool(std::string_view label, bool& value) override { return Edit(label, value); }
    bool EditDouble(std::string_view label, double& value) override { return Edit(label, value); }
    bool EditString(std::string_view label, std::string& value) override { return Edit(label, value); }
    bool Slider(std::string_view label, float& value, float min, float max) override {
        seen.emplace_back(label);
        auto it = slides.find(std::string(label));
        if (it == slides.end()) return false;
        // The queued value is held to the slider's range, so 5 on a slider from 0 to 1 arrives as
        // 1.
        value = std::clamp(it->second, min, max);
        slides.erase(it);
        return true;
    }
    bool Pick(std::string_view label, bool selected) override {
        // The choice in force is noted as "picked " and the label, whether or not the line is also
        // pressed.
        if (selected) texts.emplace_back("picked " + std::string(label));
        return Control(label);
    }
    // Returning true makes the caller go on and draw the cells, so their controls are reached.
    bool BeginTable(std::string_view, std::span<const std::string_view>) override { return true; }
    void NextRow() override {}
    void NextCell() override {}
    void EndTable() override {}

    size_t graphPoints = 0;
    float graphMax = 0;

private:
    bool Control(std::string_view label) {
        seen.emplace_back(label);
        // Erasing gives the number removed: 1 when the label was queued, 0 on the next call.
        return press.erase(std::string(label)) > 0;
    }
    template <class T>
    bool Edit(std::string_view label, T& value) {
        seen.emplace_back(label);
        auto it = edits.find(std::string(label));
        if (it == edits.end()) return false;
        // The queued value must hold exactly the control's type; an int queued for a double field
        // throws here.
        value = std::get<T>(it->second);
        edits.erase(it);
        return true;
    }
};

}  // namespace testing_support
