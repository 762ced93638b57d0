/*
 * Works out the rectangle a tile covers and the smallest one around a group of tiles. The group
 * gathers its tiles once, in Awake, but reads their bounds anew on each call, so it follows tiles
 * that move and misses tiles added later.
 */
#include "game/ui/components/TileComponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace Modules::Game::UI::Components {

Engine::Rect TileComponent::GetBounds() const {
    const auto* renderer = gameObject().GetComponent<Engine::SpriteRenderer>();
    return renderer != nullptr ? renderer->bounds() : Engine::Rect{};
}

void TileGroupComponent::Awake() {
    // Inactive tiles still belong to the map's extent.
    for (auto* tile : gameObject().GetComponentsInChildren<TileComponent>(true)) tiles_.emplace_back(tile);
}

Engine::Rect TileGroupComponent::GetBounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& ref : tiles_) {
        const TileComponent* tile = ref.Get();
        if (tile == nullptr)
            continue;
        const Engine::Rect b = tile->bounds();
        // The first tile found sets the edges outright. Merging it with the initial zeros would
        // pull in the origin: a lone tile from x 3 to 5 would give 0 to 5.
        if (!any) {
            minX = b.x;
            minY = b.y;
            maxX = b.x + b.width;
            maxY = b.y + b.height;
            any = true;
            continue;
        }
        minX = std::min(minX, b.x);
        minY = std::min(minY, b.y);
        maxX = std::max(maxX, b.x + b.width);
        maxY = std::max(maxY, b.y + b.height);
    }
    // Edges become a corner and a size: x from -1 to 5 gives width 6.
    return any ? Engine::Rect{minX, minY, maxX - minX, maxY - minY} : Engine::Rect{};
}

APIARY_REGISTER_COMPONENT(TileComponent);
APIARY_REGISTER_COMPONENT(TileGroupComponent);

}  // namespace Modules::Game::UI::Components
