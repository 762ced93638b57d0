#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Modules::Game::WorldMap::UI::Widgets {

// The label block of a zone's marker on the map: the zone's icon, name and level, and which of the two
// looks (open or locked) shows. A part the layout leaves out is simply not drawn to.
class WorldMapZoneHUD : public Engine::Component {
public:
    Engine::ObjectRef<Engine::RectTransform> rectTransformUnlocked{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::RectTransform> rectTransformLocked{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Image> imageIcon{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textName{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textLevel{Engine::kOptionalRef};

    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    void SetName(const std::string& name);
    void SetLevel(std::int32_t level);
    void SetUnlocked(bool unlocked);

    const Engine::AssetRef<Engine::Sprite>& icon() const { return icon_; }
    const std::string& name() const { return name_; }
    std::int32_t level() const { return level_; }
    bool isUnlocked() const { return unlocked_; }

    template <class V>
    void Visit(V& v) {
        v("rectTransformUnlocked", rectTransformUnlocked);
        v("rectTransformLocked", rectTransformLocked);
        v("imageIcon", imageIcon);
        v("textName", textName);
        v("textLevel", textLevel);
    }

private:
    Engine::AssetRef<Engine::Sprite> icon_;
    std::string name_;
    std::int32_t level_ = 0;
    bool unlocked_ = false;
};

}  // namespace Modules::Game::WorldMap::UI::Widgets
