/*
 * Gives a settings row its label and manages the listeners that derived rows attach. OnEnable
 * fetches the settings service, Start fetches the localization service and fills the label, and
 * OnDisable detaches the listeners again. Derived rows must therefore attach theirs at each
 * activation, after the base OnEnable.
 */
#include "framework/settings/SettingsItem.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Settings {

using Services::ServiceContainer;

void SettingsItem::OnEnable() {
    settings_ = ServiceContainer::Get<SettingsManager>();
}

void SettingsItem::Start() {
    localization_ = ServiceContainer::Get<Localization::LocalizationManager>();
    if (Engine::Text* label = text.Get(); label != nullptr && localization_)
        label->text = localization_->GetLoca(locaKey);
}

void SettingsItem::OnDisable() {
    StopFollowing();
    if (UI::Widgets::StateButton* button = listenedButton_.Get())
        button->onClick.RemoveOwner(this);
    listenedButton_.Reset();
}

void SettingsItem::ListenToButton(UI::Widgets::StateButton* button, std::function<void()> onTap) {
    if (button == nullptr)
        return;
    // Only one button is listened to at a time; calling this again for the same button replaces
    // the callback instead of doubling it.
    if (UI::Widgets::StateButton* previous = listenedButton_.Get())
        previous->onClick.RemoveOwner(this);
    button->onClick.Add([onTap = std::move(onTap)] { onTap(); }, this);
    listenedButton_ = button;
}

void SettingsItem::Follow(std::string key, std::function<void()> onChange) {
    StopFollowing();
    SettingsManager* manager = settings_.Get();
    if (manager == nullptr)
        return;
    // Kept apart from settings_, which OnEnable reassigns, so the subscription id goes back to the
    // manager that issued it.
    followed_ = manager;
    subscription_ = manager->onChange.Add(
        [key = std::move(key), onChange = std::move(onChange)](const std::string& changed) {
            // The manager's event carries the key of any changed setting, so other keys are
            // filtered out here.
            if (changed == key)
                onChange();
        },
        this);
}

void SettingsItem::StopFollowing() {
    if (SettingsManager* manager = followed_.Get())
        manager->onChange.Remove(subscription_);
    followed_.Reset();
    subscription_ = 0;
}

APIARY_REGISTER_COMPONENT(SettingsItem);

}  // namespace Modules::Framework::Settings
