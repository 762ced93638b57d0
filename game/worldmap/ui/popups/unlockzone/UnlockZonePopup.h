/*
 * Declares the unlock popup and the argument that tells it which zone to show. A caller wraps the
 * zone id in the argument and hands it to the popup manager; Init receives it as the base type,
 * casts it back and keeps the id for Unlock.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Game::Resources::Managers {
class ResourceManager;
}
namespace Modules::Game::Zone::Managers {
class ZoneManager;
}

namespace Modules::Game::WorldMap::UI::Popups::UnlockZone {

// Derives from PopupArgs so that it fits the popup manager's general Show call.
struct ShowUnlockZonePopupArgs : Framework::UI::Popups::PopupArgs {
    explicit ShowUnlockZonePopupArgs(std::int32_t id = 0) : zoneId(id) {}
    std::int32_t zoneId;
};

// "unlock_zone": what a locked zone costs, with one row per required resource, and the button that buys it.
class UnlockZonePopup : public Framework::UI::Popups::PopupBehaviour {
public:
    Engine::ObjectRef<Engine::GameObject> resourcePanel;
    // Instantiated under resourcePanel for each required resource; it must carry a
    // ResourceRequiredItem, or the row is not filled.
    Engine::AssetRef<Engine::Template> resourceRequiredItemPrefab;
    Engine::ObjectRef<Engine::Image> imageZoneIcon;
    Engine::ObjectRef<Framework::UI::Widgets::StateButton> buttonUnlock;

    void Awake() override;
    void Init(const Framework::UI::Popups::PopupArgs* args) override;
    void Unlock();

    // Empty until Init has received fitting arguments.
    std::optional<std::int32_t> zoneId() const { return zoneId_; }

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("resourcePanel", resourcePanel);
        v("resourceRequiredItemPrefab", resourceRequiredItemPrefab);
        v("imageZoneIcon", imageZoneIcon);
        v("buttonUnlock", buttonUnlock);
    }

private:
    // Awake looks these services up, and each is checked for null before use.
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    Engine::Ref<Resources::Managers::ResourceManager> resources_;
    Engine::Ref<Zone::Managers::ZoneManager> zones_;
    std::optional<std::int32_t> zoneId_;
};

}  // namespace Modules::Game::WorldMap::UI::Popups::UnlockZone
