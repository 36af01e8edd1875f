#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

namespace {

using WorldDestroyTest = testing_support::WorldTest;

class Ticker : public engine::Component {
public:
    explicit Ticker(std::vector<int>* log, int id) : _log(log), _id(id) {}
    void OnUpdate() override { _log->push_back(_id); }

private:
    std::vector<int>* _log;
    int _id;
};

// An object destroyed at once between frames, then a new updating component before the next
// frame: the new one joins the update list and the destroyed one is never called.
TEST_F(WorldDestroyTest, DestroyImmediateBetweenFramesThenNewComponent) {
    std::vector<int> log;
    std::vector<engine::SceneObject*> objects;
    for (int id = 1; id <= 4; ++id) {
        objects.push_back(engine::SceneObject::Create("Ticker"));
        objects.back()->AddComponent<Ticker>(&log, id);
    }
    runtime().RunFrames(1);
    engine::DestroyImmediate(objects[1]);
    engine::DestroyImmediate(objects[2]);
    engine::SceneObject::Create("Late")->AddComponent<Ticker>(&log, 5);
    runtime().RunFrames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 1, 4, 5}));
}

}  // namespace
