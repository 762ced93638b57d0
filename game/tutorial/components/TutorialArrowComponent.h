#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Modules::Game::Tutorial::Components {

// The pointer that hovers over what the player must tap. It lies on the tutorial's canvas, above the HUD and
// the popups, and lets every tap through. Its object's pivot is the tip; the tip follows its target every
// frame: a point or an object of the zone, seen through the main camera, or a control's rectangle, so the
// arrow stays on its target at any window size and while the camera glides.
class TutorialArrowComponent : public Engine::Component {
public:
    // The arrow's picture, a child of the arrow's object: it bobs above the tip.
    Engine::ObjectRef<Engine::Image> spriteRenderer{Engine::kOptionalRef};

    void Update() override;

    // The zone point the arrow points at (x, y), for a zone target; the control's centre otherwise.
    Engine::Vec2 position() const;
    // Points at a fixed point of the zone.
    void SetPosition(float x, float y);
    void SetPosition(Engine::Vec2 p) { SetPosition(p.x, p.y); }
    // Points at an object of the zone and follows it.
    void Follow(Engine::GameObject& target);
    // Points at a control (a popup's button) and follows its rectangle.
    void Follow(Engine::RectTransform& control);
    bool IsFollowing(const Engine::Component& control) const { return control_.Get() == &control; }
    bool IsFollowing(const Engine::GameObject& target) const { return object_.Get() == &target; }

    // Where the tip is on the screen, in pixels; none while the target is gone or out of sight of a camera.
    std::optional<Engine::Vec2> screenPoint() const;
    // The path of the object pointed at; empty for a bare point.
    std::string targetPath() const;

    void StartAnimation();
    void StopAnimation();

    template <class V>
    void Visit(V& v) {
        v("spriteRenderer", spriteRenderer);
    }

private:
    void Place();

    Engine::Vec2 point_{};
    Engine::Ref<Engine::GameObject> object_;
    Engine::Ref<Engine::RectTransform> control_;
};

}  // namespace Modules::Game::Tutorial::Components
