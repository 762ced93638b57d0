/*
 * Connects a button to a legal page: a click runs Open, which asks Url for the legal service's
 * address at that moment and hands it to the browser unless it is empty.
 */
#include "framework/legal/LegalLink.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/legal/LegalManager.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Legal {

void LegalLink::Awake() {
    if (UI::Widgets::SubmitButton* tap = button.Get())
        tap->onClick.Add([this] { Open(); }, this);
}

std::string LegalLink::Url() const {
    const auto* legal = Services::ServiceContainer::Get<LegalManager>();
    if (legal == nullptr)
        return {};
    // Any value other than kPrivacy leads to the terms of service.
    return document == kPrivacy ? legal->GetPrivaryUrl() : legal->GetTermsOfServiceUrl();
}

bool LegalLink::Open() const {
    const std::string url = Url();
    return !url.empty() && browser.Open(url);
}

APIARY_REGISTER_COMPONENT(LegalLink);

}  // namespace Modules::Framework::Legal
