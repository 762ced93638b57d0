#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Modules::Game::UI::Components {

// One sprite tile of a zone's map, at its authored grid place.
class TileComponent : public Engine::Component {
public:
    std::int32_t row = 0;
    std::int32_t col = 0;

    Engine::Rect bounds() const { return GetBounds(); }
    // The world rectangle of the tile's sprite; empty at the origin without a sprite renderer.
    virtual Engine::Rect GetBounds() const;

    template <class V>
    void Visit(V& v) {
        v("row", row);
        v("col", col);
    }
};

// The tiles below it; the smallest rectangle holding them all is the extent of a zone's map.
class TileGroupComponent : public Engine::Component {
public:
    void Awake() override;

    Engine::Rect bounds() const { return GetBounds(); }
    virtual Engine::Rect GetBounds() const;
    const std::vector<Engine::Ref<TileComponent>>& tiles() const { return tiles_; }

private:
    std::vector<Engine::Ref<TileComponent>> tiles_;
};

}  // namespace Modules::Game::UI::Components
