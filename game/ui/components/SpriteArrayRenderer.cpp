/*
 * Puts the sprite at the given index, clamped to the list, on the wired renderer.
 */
#include "game/ui/components/SpriteArrayRenderer.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::UI::Components {

void SpriteArrayRenderer::SetIndex(int index) {
    Engine::SpriteRenderer* renderer = spriteRenderer.Get();
    // An empty list has to stop here: the bounds below would be 0 and -1, which std::clamp does
    // not allow.
    if (renderer == nullptr || sprites.empty())
        return;
    renderer->sprite = sprites[static_cast<std::size_t>(std::clamp(index, 0, Count() - 1))];
}

APIARY_REGISTER_COMPONENT(SpriteArrayRenderer);

}  // namespace Modules::Game::UI::Components
