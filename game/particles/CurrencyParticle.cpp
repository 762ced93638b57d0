/*
 * Gives a flying particle its icon. Reset does not clear the picture, so a reused particle shows
 * its old one until SetIcon replaces it.
 */
#include "game/particles/CurrencyParticle.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::Particles {

void IconParticle::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    if (auto* renderer = spriteRenderer.Get())
        renderer->sprite = icon;
    if (auto* picture = image.Get())
        picture->sprite = icon;
}

APIARY_REGISTER_COMPONENT(CurrencyParticle);
APIARY_REGISTER_COMPONENT(ResourceParticle);

}  // namespace Modules::Game::Particles
