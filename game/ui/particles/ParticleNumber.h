#pragma once

#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/ui/particles/ParticleComponent.h"

namespace Modules::Game::UI::Particles {

// A number with an icon that rises and fades over a building, then goes back to its pool.
class ParticleNumber : public ParticleComponent {
public:
    Engine::ObjectRef<Engine::SpriteRenderer> spriteRenderer;  // the icon
    Engine::ObjectRef<Engine::Text> textAmount;                // on a canvas placed in the world
    Engine::Color colorFadeFrom = Engine::Color::White();      // the icon's colour as the fade starts
    Engine::Color colorFadeTo{1, 1, 1, 0};                     // and as it ends
    float fadeDuration = 1;                                    // seconds
    float speed = 1;                                           // world units a second, upwards

    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    double amount() const { return amount_; }
    // Shown in the display form of amounts.
    void SetAmount(double amount);

    bool isFading() const { return fading_; }

    // Activates the particle and starts the fade, which ends fadeDuration seconds later.
    void Spawn() override;
    void Update() override;

    template <class V>
    void Visit(V& v) {
        v("spriteRenderer", spriteRenderer);
        v("textAmount", textAmount);
        v("colorFadeFrom", colorFadeFrom);
        v("colorFadeTo", colorFadeTo);
        v("fadeDuration", fadeDuration);
        v("speed", speed);
    }

private:
    double amount_ = 0;
    bool fading_ = false;
    double fadeEnd_ = 0;  // game time
};

// The floating amount of a delivery over the zone: its text is drawn in the zone's particle layer, a
// canvas placed in the world (drawn after the world's sprites) above the buildings' displays.
class CurrencyAmountParticle : public ParticleNumber {
public:
    static constexpr const char* kDrawingLayer = "Zone - Particles";
    // Where the layer stands among the canvases placed in the world: above the buildings' displays.
    static constexpr int kDrawingLayerOrder = 100;

    void Awake() override;
};

}  // namespace Modules::Game::UI::Particles
