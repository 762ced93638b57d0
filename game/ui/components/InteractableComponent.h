#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/ObjectRef.h"
#include "engine/input/PointerEvent.h"

namespace Modules::Game::UI::Components {

// Makes a map object tappable: it swells while the finger is down and raises onInteraction when the finger
// is lifted on it. A finger that slides off (to drag the camera, say) triggers nothing.
class InteractableComponent : public Engine::Component, public Engine::PointerHandler {
public:
    Engine::ObjectRef<Engine::GameObject> model{Engine::kOptionalRef};  // none: no feedback
    float scaleUpFactor = 1.3f;
    float scaleUpDuration = 1;

    Engine::Event<> onPointerDown;
    Engine::Event<> onPointerUp;
    Engine::Event<> onInteraction;

    void Awake() override;
    void OnPointerDown(const Engine::PointerEvent& e) override;
    void OnPointerUp(const Engine::PointerEvent& e) override;
    void OnPointerExit(const Engine::PointerEvent& e) override;

    bool armed() const { return armed_; }

    template <class V>
    void Visit(V& v) {
        v("model", model);
        v("scaleUpFactor", scaleUpFactor);
        v("scaleUpDuration", scaleUpDuration);
    }

private:
    void RestoreScale();

    bool armed_ = false;
    Engine::Vec3 recordedScale_{1, 1, 1};
};

}  // namespace Modules::Game::UI::Components
