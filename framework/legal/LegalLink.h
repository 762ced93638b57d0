#pragma once

#include "engine/data/ObjectRef.h"
#include "framework/settings/SystemBrowser.h"
#include "framework/ui/widgets/SubmitButton.h"

namespace Modules::Framework::Legal {

// A button that opens one of the two legal documents in the system's browser. The address is the legal
// service's, so the consent popup and the settings popup always lead to the same pages.
class LegalLink : public Engine::Component {
public:
    enum Document { kTermsOfService = 0, kPrivacy = 1 };

    std::int32_t document = kTermsOfService;
    Engine::ObjectRef<UI::Widgets::SubmitButton> button;

    // Not authored: tests put a launcher of their own in.
    Settings::SystemBrowser browser;

    void Awake() override;
    // The document's address, or empty without a legal service.
    std::string Url() const;
    // Answers whether the browser was started.
    bool Open() const;

    template <class V>
    void Visit(V& v) {
        v("document", document);
        v("button", button);
    }
};

}  // namespace Modules::Framework::Legal
