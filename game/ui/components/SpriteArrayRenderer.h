#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Modules::Game::UI::Components {

// Picks a look by index (buildings use their level): beyond either end of the list the nearest sprite shows.
class SpriteArrayRenderer : public Engine::Component {
public:
    std::vector<Engine::AssetRef<Engine::Sprite>> sprites;
    Engine::ObjectRef<Engine::SpriteRenderer> spriteRenderer;

    void SetIndex(int index);
    int Count() const { return static_cast<int>(sprites.size()); }

    template <class V>
    void Visit(V& v) {
        v("sprites", sprites);
        v("spriteRenderer", spriteRenderer);
    }
};

}  // namespace Modules::Game::UI::Components
