/*
 * Shows or hides a page by switching its whole game object on or off, and logs the object's path
 * when showing.
 */
#include "framework/ui/widgets/TabViewContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Widgets {

void TabViewContent::Show() {
    Engine::Log::Info("Show tab content {0}", gameObject().Path());
    gameObject().SetActive(true);
}

void TabViewContent::Hide() {
    gameObject().SetActive(false);
}

APIARY_REGISTER_COMPONENT(TabViewContent);

}  // namespace Modules::Framework::UI::Widgets
