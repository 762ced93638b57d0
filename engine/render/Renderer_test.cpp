/*
 * Steps a world with a renderer that counts its draws, to check for one draw per running frame and
 * none while paused.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

namespace Engine {
namespace {

class CountingRenderer : public Renderer {
public:
    explicit CountingRenderer(int& draws) : draws_(draws) {}
    void Draw(World& world) override {
        ++draws_;
        lastFrame = world.time().frameCount;
    }
    long long lastFrame = -1;

private:
    int& draws_;
};

TEST(RenderSystem, DrawsAtTheEndOfEveryFrameThatRunsAndNothingWhilePaused) {
    World world;
    world.StepFrames(2, 0.1f);  // no renderer yet: headless, nothing to draw with
    int draws = 0;
    auto renderer = std::make_unique<CountingRenderer>(draws);
    // Taken before the move empties the pointer; the object itself stays put, now owned by the
    // system.
    const CountingRenderer& seen = *renderer;
    RenderSystem::Of(world).SetRenderer(std::move(renderer));

    world.StepFrames(3, 0.1f);
    EXPECT_EQ(draws, 3);
    // Fails if the frame count moves on after the draw within a step.
    EXPECT_EQ(seen.lastFrame, static_cast<long long>(world.time().frameCount));
    world.SetPaused(true);
    world.Step(0.1f);
    EXPECT_EQ(draws, 3);
}

}  // namespace
}  // namespace Engine
