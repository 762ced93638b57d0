/*
 * Shows and hides a screen by switching its object on and off, so a hidden screen is kept, not
 * destroyed.
 */
#include "framework/ui/screens/ScreenBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Screens {

void ScreenBehaviour::Show(const ScreenArgs*) {
    gameObject().SetActive(true);
}
void ScreenBehaviour::Hide() {
    gameObject().SetActive(false);
}

APIARY_REGISTER_COMPONENT(ScreenBehaviour);

}  // namespace Modules::Framework::UI::Screens
