/*
 * Fills the button's label at Start and opens the localized address on request. Both use the
 * localization service that the base Start fetches, so until then OpenLink answers false without
 * touching the browser.
 */
#include "framework/settings/SettingsItemLink.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"

namespace Modules::Framework::Settings {

void SettingsItemLink::Start() {
    SettingsItem::Start();
    if (Engine::Text* label = textButton.Get(); label != nullptr && localization() != nullptr)
        label->text = localization()->GetLoca(locaKeyButton);
}

bool SettingsItemLink::OpenLink() {
    const Localization::LocalizationManager* loca = localization();
    if (loca == nullptr)
        return false;
    return browser.Open(loca->GetLoca(locaKeyUrl));
}

APIARY_REGISTER_COMPONENT(SettingsItemLink);

}  // namespace Modules::Framework::Settings
