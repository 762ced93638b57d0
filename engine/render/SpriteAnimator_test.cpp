#include "engine/render/SpriteAnimator.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ContentError.h"
#include "engine/data/Json.h"
#include "engine/data/Template.h"

namespace Engine {
namespace {

// A wing beat of three frames at 10 per second, authored as a template names it.
class SpriteAnimatorTest : public ::testing::Test {
protected:
    GameObject& Build(bool loop) {
        ContentReport report;
        tmpl = Template::FromJson(Json::parse(R"({"name": "Bee", "components": [
                {"type": "SpriteRenderer", "sprite": "wing_0"},
                {"type": "SpriteAnimator", "frames": ["wing_0", "wing_1", "wing_2"], "framesPerSecond": 10,
                 "spriteRenderer": ".", "loop": )" +
                                              std::string(loop ? "true" : "false") + "}]}"),
                                  "bee", "bee.json", report);
        EXPECT_TRUE(report.Ok());
        GameObject* bee = Instantiate(world, *tmpl);
        EXPECT_NE(bee, nullptr);
        return *bee;
    }
    // The frame shown after each of `frames` steps of 0.05 s.
    std::vector<std::string> Shown(GameObject& bee, int frames) {
        std::vector<std::string> names;
        for (int i = 0; i < frames; ++i) {
            world.Step(0.05f);
            names.push_back(bee.GetComponent<SpriteRenderer>()->sprite.name);
        }
        return names;
    }

    World world;
    std::unique_ptr<Template> tmpl;
};

TEST_F(SpriteAnimatorTest, ALoopCyclesTheFramesAtItsRateOnTheGameClock) {
    GameObject& bee = Build(true);
    EXPECT_EQ(Shown(bee, 8), (std::vector<std::string>{"wing_0", "wing_1", "wing_1", "wing_2", "wing_2",
                                                       "wing_0", "wing_0", "wing_1"}));
    // A paused world holds the frame; the beat goes on from there.
    world.SetPaused(true);
    EXPECT_EQ(Shown(bee, 3), (std::vector<std::string>{"wing_1", "wing_1", "wing_1"}));
    world.SetPaused(false);
    EXPECT_EQ(Shown(bee, 1), (std::vector<std::string>{"wing_1"}));
}

TEST_F(SpriteAnimatorTest, WithoutLoopTheLastFrameStaysAndReEnablingStartsAgain) {
    GameObject& bee = Build(false);
    EXPECT_EQ(Shown(bee, 10).back(), "wing_2");
    bee.SetActive(false);
    bee.SetActive(true);
    EXPECT_EQ(bee.GetComponent<SpriteRenderer>()->sprite.name, "wing_0");
    EXPECT_EQ(Shown(bee, 2), (std::vector<std::string>{"wing_0", "wing_1"}));
}

// Between two steps the frame is held, but a new rate or loop setting counts from the very next frame.
TEST_F(SpriteAnimatorTest, ANewRateOrLoopSettingIsShownOnTheNextFrame) {
    GameObject& bee = Build(true);
    auto* animator = bee.GetComponent<SpriteAnimator>();
    animator->framesPerSecond = 2;  // the first frame would stand for half a second
    EXPECT_EQ(Shown(bee, 1), (std::vector<std::string>{"wing_0"}));
    animator->framesPerSecond = 25;  // 0.1 s: step 2
    EXPECT_EQ(Shown(bee, 1), (std::vector<std::string>{"wing_2"}));
    animator->framesPerSecond = 7;  // 0.15 s to 0.45 s: steps 1, 1, 1, 2, 2, 2, 3
    EXPECT_EQ(Shown(bee, 7), (std::vector<std::string>{"wing_1", "wing_1", "wing_1", "wing_2", "wing_2",
                                                       "wing_2", "wing_0"}));
    animator->loop = false;  // 0.5 s, still step 3: past the last frame, which now stays
    EXPECT_EQ(Shown(bee, 1), (std::vector<std::string>{"wing_2"}));
    animator->loop = true;  // 0.55 s, step 3 of a loop of three again
    EXPECT_EQ(Shown(bee, 1), (std::vector<std::string>{"wing_0"}));
}

TEST(SpriteAnimator, FramesAtTheEdges) {
    SpriteAnimator a;
    a.frames = {AssetRef<Sprite>("a"), AssetRef<Sprite>("b")};
    a.framesPerSecond = 4;
    struct Case {
        bool loop;
        double seconds;
        int frame;
    };
    for (const Case& c : {Case{true, 0, 0}, Case{true, 0.249, 0}, Case{true, 0.25, 1}, Case{true, 0.5, 0},
                          Case{true, 86400.25, 1}, Case{false, 1e9, 1}, Case{true, -1, 0}}) {
        a.loop = c.loop;
        EXPECT_EQ(a.FrameAt(c.seconds), c.frame) << c.seconds << (c.loop ? " loop" : " once");
    }
    // A rate that is not positive stands on the first frame instead of dividing into nonsense.
    for (float rate : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        a.framesPerSecond = rate;
        EXPECT_EQ(a.FrameAt(10), 0) << rate;
    }
    a.framesPerSecond = 4;
    a.frames.clear();
    EXPECT_EQ(a.FrameAt(10), 0);
}

}  // namespace
}  // namespace Engine
