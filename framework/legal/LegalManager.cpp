/*
 * Records the two confirmations as entries of the current preference store. Both confirm methods
 * go through Confirm, which compares the consent before and after the write, so the event fires on
 * the change and not on repeats.
 */
#include "framework/legal/LegalManager.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/prefs/PreferenceStore.h"

namespace Modules::Framework::Legal {

namespace {
bool IsConfirmed(const char* key) {
    // Without a store, or without an entry, nothing counts as confirmed.
    return Engine::PreferenceStore::HasCurrent() && Engine::PreferenceStore::Current().GetInt(key, 0) == 1;
}
}  // namespace

void LegalManager::ConfirmTermsOfService() {
    Confirm(kKeyTermsOfService);
}

void LegalManager::ConfirmPrivacy() {
    Confirm(kKeyPrivacy);
}

bool LegalManager::HasConfirmedTermsOfService() const {
    return IsConfirmed(kKeyTermsOfService);
}

bool LegalManager::HasConfirmedPrivacy() const {
    return IsConfirmed(kKeyPrivacy);
}

void LegalManager::Confirm(const char* key) {
    if (!Engine::PreferenceStore::HasCurrent())
        return;
    // Taken before the write: confirming the terms first goes from false to false, privacy then
    // from false to true, and only that raises the event.
    const bool before = HasConsent();
    auto& store = Engine::PreferenceStore::Current();
    store.SetInt(key, 1);
    store.Flush();
    if (!before && HasConsent())
        onConsentGiven.Raise();
}

APIARY_REGISTER_COMPONENT(LegalManager);

}  // namespace Modules::Framework::Legal
