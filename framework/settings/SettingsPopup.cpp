/*
 * Shows three opt-out settings as check boxes and stores them together on submit. Awake looks up
 * the SettingsManager and hooks the submit button, Start fills the boxes from the stored numbers,
 * and SaveCheckboxes writes them back.
 */
#include "framework/settings/SettingsPopup.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Settings {

using UI::Widgets::CheckButton;

namespace {

// Pairs a check box with its key. It refers to the popup's own field, so it must not outlive the
// popup.
struct Box {
    const Engine::ObjectRef<CheckButton>& button;
    const char* key;
};

}  // namespace

void SettingsPopup::Awake() {
    settings_ = Services::ServiceContainer::Get<SettingsManager>();
    if (UI::Widgets::SubmitButton* button = submitButton.Get())
        button->onClick.Add([this] { SaveCheckboxes(); }, this);
}

void SettingsPopup::Start() {
    PopupBehaviour::Start();
    const SettingsManager* settings = settings_.Get();
    if (settings == nullptr)
        return;
    const std::int32_t facebook = settings->GetValueInt(kOptOutFacebook);
    Engine::Log::Info("{0}", facebook);
    Engine::Log::Warning("{0}", facebook);
    for (const Box& box :
         {Box{checkButtonFacebook, kOptOutFacebook}, Box{checkButtonGameAnalytics, kOptOutGameAnalytics},
          Box{checkButtonIronSource, kOptOutIronSource}}) {
        // Only exactly 1 ticks the box; a missing entry reads as 0 and leaves it clear.
        if (CheckButton* check = box.button.Get())
            check->SetIsChecked(settings->GetValueInt(box.key) == 1);
    }
}

void SettingsPopup::SaveCheckboxes() {
    SettingsManager* settings = settings_.Get();
    if (settings == nullptr)
        return;
    for (const Box& box :
         {Box{checkButtonFacebook, kOptOutFacebook}, Box{checkButtonGameAnalytics, kOptOutGameAnalytics},
          Box{checkButtonIronSource, kOptOutIronSource}}) {
        // An unset box leaves its entry untouched. The others are each written and announced,
        // changed or not.
        if (const CheckButton* check = box.button.Get())
            settings->SetValueInt(box.key, check->isChecked() ? 1 : 0);
    }
}

APIARY_REGISTER_COMPONENT(SettingsPopup);

}  // namespace Modules::Framework::Settings
