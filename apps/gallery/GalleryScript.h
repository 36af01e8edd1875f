// The gallery's showcase, run in game time: coins fly from the chest to the panel and are counted,
// a text bubble and emoji bubbles pop up, a toast tells of it, and a price is asked and paid. Each
// moment worth a picture is announced as it comes. Run once (pictures, headless) or over and over
// (a person watching), with the next faces each time.
//
// A new widget (a pop-up, a hand tutorial) is one more step in Run() and, if it deserves a
// picture, one more GalleryMoment.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "GalleryScene.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace gallery {

enum class GalleryMoment { Coins, Counting, Counted, Bubbles, Toast };
inline constexpr GalleryMoment ALL_MOMENTS[] = {GalleryMoment::Coins, GalleryMoment::Counting, GalleryMoment::Counted,
                                                GalleryMoment::Bubbles, GalleryMoment::Toast};

// "coins", "counting", "counted", "bubbles", "toast".
std::string_view GalleryMomentName(GalleryMoment moment);
std::optional<GalleryMoment> GalleryMomentNamed(std::string_view name);

class GalleryScript : public engine::Component {
public:
    static constexpr double START_AMOUNT = 1000;
    static constexpr double REWARD = 250;
    static constexpr float PRICE = 100;

    GalleryScene scene;
    bool repeat = false;
    std::function<void(GalleryMoment)> onMoment;

    // The showcase has run to its end (never, when it repeats).
    bool IsDone() const { return _done; }

    void OnStart() override;

private:
    engine::Routine Run();
    void Moment(GalleryMoment moment);
    void ShowBubbles(int round);
    void ShowToast(const char* message);

    bool _done = false;
};

}  // namespace gallery
