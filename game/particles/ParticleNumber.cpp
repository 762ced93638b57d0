#include "game/particles/ParticleNumber.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/common/Numbers.h"

namespace Modules::Game::Particles {

void ParticleNumber::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    if (auto* renderer = spriteRenderer.Get())
        renderer->sprite = icon;
}

void ParticleNumber::SetAmount(double amount) {
    amount_ = amount;
    if (auto* text = textAmount.Get())
        text->text = Common::Classes::Numbers::ToNiceNumber(amount);
}

void ParticleNumber::Spawn() {
    ParticleComponent::Spawn();
    fading_ = true;
    fadeEnd_ = world().time().time + fadeDuration;
}

void ParticleNumber::Update() {
    if (!fading_)
        return;
    const double now = world().time().time;
    // 1 as the fade starts, 0 at its end; a fade without duration is over at once.
    const float r =
        fadeDuration > 0 ? std::clamp(static_cast<float>((fadeEnd_ - now) / fadeDuration), 0.0f, 1.0f) : 0.0f;
    if (auto* text = textAmount.Get())
        text->color.a = r;
    if (auto* renderer = spriteRenderer.Get())
        renderer->color = Engine::Color::Lerp(colorFadeFrom, colorFadeTo, 1 - r);
    // Rises: one read and one write of its placement.
    Engine::Transform& placement = transform();
    Engine::Vec3 at = placement.position();
    at.y += speed * world().time().deltaTime;
    placement.SetPosition(at);
    if (now >= fadeEnd_) {
        fading_ = false;
        Recycle();
    }
}

void CurrencyAmountParticle::Awake() {
    Engine::Text* text = textAmount.Get();
    if (text == nullptr)
        return;
    // The text gets a canvas of its own inside the particle when the template gave it none.
    Engine::Canvas* canvas = Engine::Canvas::Of(text->gameObject());
    bool inside = false;
    for (const Engine::GameObject* o = canvas != nullptr ? &canvas->gameObject() : nullptr;
         o != nullptr && !inside; o = o->parent())
        inside = o == &gameObject();
    if (!inside)
        canvas = &text->gameObject().AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::Canvas::kWorldSpace;
    canvas->sortingOrder = kDrawingLayerOrder;
}

APIARY_REGISTER_COMPONENT(ParticleNumber);
APIARY_REGISTER_COMPONENT(CurrencyAmountParticle);

}  // namespace Modules::Game::Particles
