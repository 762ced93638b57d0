#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Modules::Game::BaseZone::UI {

// Shows or hides a control by switching its object on or off; nothing for a control that is not there.
inline void SetShown(Engine::Component* control, bool shown) {
    if (control != nullptr && control->gameObject().activeSelf() != shown)
        control->gameObject().SetActive(shown);
}
inline void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown)
        object->SetActive(shown);
}

}  // namespace Modules::Game::BaseZone::UI
