#pragma once

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/CheckButton.h"
#include "framework/ui/widgets/SubmitButton.h"

namespace Modules::Framework::Settings {

class SettingsManager;

// "settings": the player's opt-outs of the social, analytics and ad services. A ticked box means opted out.
// Ticking only changes the boxes; the confirm button stores all three.
class SettingsPopup : public UI::Popups::PopupBehaviour {
public:
    static constexpr const char* kOptOutFacebook = "settings_optout_facebook";
    static constexpr const char* kOptOutGameAnalytics = "settings_optout_gameanalytics";
    static constexpr const char* kOptOutIronSource = "settings_optout_ironsource";

    Engine::ObjectRef<UI::Widgets::CheckButton> checkButtonFacebook;
    Engine::ObjectRef<UI::Widgets::CheckButton> checkButtonGameAnalytics;
    Engine::ObjectRef<UI::Widgets::CheckButton> checkButtonIronSource;
    // The confirming control: its taps save the boxes.
    Engine::ObjectRef<UI::Widgets::SubmitButton> submitButton;

    void Awake() override;
    void Start() override;

    // Stores 1 for each present ticked box and 0 for each present clear one.
    void SaveCheckboxes();

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("checkButtonFacebook", checkButtonFacebook);
        v("checkButtonGameAnalytics", checkButtonGameAnalytics);
        v("checkButtonIronSource", checkButtonIronSource);
        v("submitButton", submitButton);
    }

private:
    Engine::Ref<SettingsManager> settings_;
};

}  // namespace Modules::Framework::Settings
