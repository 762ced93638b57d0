/*
 * Keeps a label in step with the stored language by redrawing it at activation, at Start and after
 * each write of the followed key.
 */
#include "framework/settings/SettingsItemButtonLanguage.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Settings {

void SettingsItemButtonLanguage::OnEnable() {
    // Has to run first, because the base fetches the settings service that Follow subscribes to.
    SettingsItemButton::OnEnable();
    Follow(settingsKey, [this] { Refresh(); });
    // Follow reports later writes only, so a change made while the row was inactive is picked up
    // here.
    Refresh();
}

void SettingsItemButtonLanguage::Start() {
    SettingsItemButton::Start();
    // The first activation comes before the texts are known.
    Refresh();
}

void SettingsItemButtonLanguage::Refresh() {
    Engine::Text* label = text.Get();
    const Localization::LocalizationManager* loca = localization();
    if (label == nullptr || loca == nullptr)
        return;
    const SettingsManager* manager = settings();
    const std::optional<std::string> language =
        manager != nullptr ? manager->GetValue(settingsKey) : std::nullopt;
    label->text = loca->GetLoca(locaKeyLanguage, {{"languageId", language.value_or("")}});
}

APIARY_REGISTER_COMPONENT(SettingsItemButtonLanguage);

}  // namespace Modules::Framework::Settings
