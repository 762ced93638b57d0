/*
 * Keeps an arrow on a zone point, a zone object or a control. SetPosition and the two Follow calls
 * choose the target and reset the references to the others; Update then runs Place each frame,
 * which takes the target's screen pixels from screenPoint. The bob is separate: it tweens the
 * picture's own transform, while Place moves the arrow's object.
 */
#include "game/tutorial/components/TutorialArrowComponent.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace Modules::Game::Tutorial::Components {

namespace {
constexpr float kBobSeconds = 0.5f;
// A control is pointed at a quarter of its height below its top edge: inside it, with its label in view.
constexpr float kControlTipDepth = 0.25f;
}  // namespace

void TutorialArrowComponent::Update() {
    Place();
}

Engine::Vec2 TutorialArrowComponent::position() const {
    if (const auto* object = object_.Get())
        return object->transform().position().xy();
    return point_;
}

void TutorialArrowComponent::SetPosition(float x, float y) {
    point_ = {x, y};
    object_.Reset();
    control_.Reset();
    Place();
}

void TutorialArrowComponent::Follow(Engine::GameObject& target) {
    // Taken at once, so that position() falls back to where the object stood at this call when the
    // reference no longer finds it.
    point_ = target.transform().position().xy();
    object_ = &target;
    control_.Reset();
    Place();
}

void TutorialArrowComponent::Follow(Engine::RectTransform& control) {
    object_.Reset();
    control_ = &control;
    Place();
}

std::optional<Engine::Vec2> TutorialArrowComponent::screenPoint() const {
    if (const auto* control = control_.Get()) {
        const Engine::Rect r = control->screenRect();
        // Screen y grows upward: with y 100 and height 40 the tip is at 100 + 40 * 0.75 = 130,
        // which is 10 below the top edge at 140.
        return Engine::Vec2{r.Center().x, r.y + r.height * (1 - kControlTipDepth)};
    }
    const Engine::Camera* camera = Engine::Camera::main(world());
    if (camera == nullptr)
        return std::nullopt;
    const Engine::Vec2 at = position();
    const Engine::Vec3 screen = camera->WorldToScreenPoint({at.x, at.y, 0});
    return Engine::Vec2{screen.x, screen.y};
}

std::string TutorialArrowComponent::targetPath() const {
    if (const auto* control = control_.Get())
        return control->gameObject().Path();
    if (const auto* object = object_.Get())
        return object->Path();
    return "";
}

void TutorialArrowComponent::Place() {
    auto* rect = gameObject().GetComponent<Engine::RectTransform>();
    const auto at = screenPoint();
    // Without a screen point the arrow keeps its last position.
    if (rect != nullptr && at)
        rect->SetPosition(*at);
}

void TutorialArrowComponent::StartAnimation() {
    auto* image = spriteRenderer.Get();
    if (image == nullptr)
        return;
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    Engine::Transform& sprite = image->transform();
    // The running tween is killed before the height is reset, so a bob broken off midway does not
    // become the new start.
    tweens.Kill(sprite);
    Engine::Vec3 rest = sprite.localPosition();
    rest.y = 0;
    sprite.SetLocalPosition(rest);
    const auto* rect = image->gameObject().GetComponent<Engine::RectTransform>();
    const float height = rect != nullptr ? rect->rectSize().y : 0;
    // A picture 80 high rises from 0 to 80 in 0.5 s and sinks back in the next 0.5 s, until
    // killed; without a rectangle the height is 0.
    tweens.LocalMove(sprite, {rest.x, height, rest.z}, kBobSeconds).SetLoops(-1, Engine::LoopType::Yoyo);
}

void TutorialArrowComponent::StopAnimation() {
    if (auto* image = spriteRenderer.Get())
        Engine::Tweens::Of(world()).Kill(image->transform());
}

APIARY_REGISTER_COMPONENT(TutorialArrowComponent);

}  // namespace Modules::Game::Tutorial::Components
