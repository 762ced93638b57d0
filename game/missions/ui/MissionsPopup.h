#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::Missions::Managers {
class MissionManager;
}

namespace Modules::Game::Missions::UI {

// "missions": one row per current global mission, in the saved order. Collected missions stay listed,
// their button off, until they expire.
class MissionsPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    Engine::AssetRef<Engine::Template> missionItemPrefab;
    Engine::ObjectRef<Engine::RectTransform> rectTransformContent;

    void Awake() override;
    // Arguments are ignored.
    void Init(const Framework::UI::Popups::PopupArgs* args) override;

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("missionItemPrefab", missionItemPrefab);
        v("rectTransformContent", rectTransformContent);
    }

private:
    Engine::Ref<Managers::MissionManager> missions_;
};

}  // namespace Modules::Game::Missions::UI
