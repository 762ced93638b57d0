#pragma once

#include <string>

#include "engine/core/Event.h"
#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::Legal {

// Keeps whether the player accepted the terms of service and the privacy policy (integer entries of the
// preference store, 1 = accepted) and knows where both documents are published.
class LegalManager : public Services::ServiceBehaviour {
public:
    static constexpr const char* kKeyTermsOfService = "legal.tos";
    static constexpr const char* kKeyPrivacy = "legal.privacy";

    std::string termsOfServiceUrl;
    std::string privacyUrl;

    // Raised once, by the confirmation that completes the consent: the game may run from then on.
    Engine::Event<> onConsentGiven;

    const std::string& GetTermsOfServiceUrl() const { return termsOfServiceUrl; }
    const std::string& GetPrivaryUrl() const { return privacyUrl; }

    // Each stores its 1 and persists the store at once: consent must survive a crash right after the tap.
    void ConfirmTermsOfService();
    void ConfirmPrivacy();
    bool HasConfirmedTermsOfService() const;
    bool HasConfirmedPrivacy() const;
    bool HasConsent() const { return HasConfirmedTermsOfService() && HasConfirmedPrivacy(); }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("termsOfServiceUrl", termsOfServiceUrl);
        v("privacyUrl", privacyUrl);
    }

private:
    void Confirm(const char* key);
};

}  // namespace Modules::Framework::Legal
