#pragma once

#include <memory>

#include "engine/core/World.h"

namespace Engine {

// Draws a world: its sprites through the main camera, then its canvases (see DrawList for the order). A
// back end draws into a window or into memory; the game never talks to one directly.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the world as it stands into the target, replacing what was there.
    virtual void Draw(World& world) = 0;
    // Shows what was drawn: a window flips its buffers, a target in memory needs nothing.
    virtual void Present() {}
};

// The draw phase of the frame: hands the world to the renderer it owns, when there is one. Headless runs
// have none and draw nothing.
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World&) {}

    FramePhase Phase() const override { return FramePhase::Draw; }
    void Step(World& world) override {
        if (renderer_)
            renderer_->Draw(world);
    }

    void SetRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }
    Renderer* renderer() const { return renderer_.get(); }
    // Gives the renderer back, so that it can outlive this world (a window kept from one world to the next).
    std::unique_ptr<Renderer> TakeRenderer() { return std::move(renderer_); }

    static RenderSystem& Of(World& world) { return world.System<RenderSystem>(); }

private:
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace Engine
