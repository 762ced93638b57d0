#pragma once

#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/particles/ParticleImpulse.h"

namespace Modules::Game::Particles {

// A flying reward with a picture: a sprite in the world, an image on a canvas, or both. Either may be
// missing; the icon goes to those that are there.
class IconParticle : public ParticleImpulse {
public:
    Engine::ObjectRef<Engine::SpriteRenderer> spriteRenderer{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Image> image{Engine::kOptionalRef};

    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);

    template <class V>
    void Visit(V& v) {
        ParticleImpulse::Visit(v);
        v("spriteRenderer", spriteRenderer);
        v("image", image);
    }
};

// A coin of a currency reward on its way to the balance display.
class CurrencyParticle : public IconParticle {};

// A unit of a resource on its way to the resource display.
class ResourceParticle : public IconParticle {};

}  // namespace Modules::Game::Particles
