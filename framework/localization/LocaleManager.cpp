/*
 * Derives a country from the device's language alone and registers the component.
 */
#include "framework/localization/LocaleManager.h"

#include "engine/core/SystemLanguage.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::Localization {

// A language names no region, so Austria and the United Kingdom never come out: German gives
// Germany, and English falls to the default, the United States.
CountryCode LocaleManager::GetCountryBySystemLanguage() const {
    switch (Engine::SystemLocale::Language()) {
        case Engine::SystemLanguage::French:
            return CountryCode::France;
        case Engine::SystemLanguage::German:
            return CountryCode::Germany;
        case Engine::SystemLanguage::Italian:
            return CountryCode::Italy;
        case Engine::SystemLanguage::Spanish:
            return CountryCode::Spain;
        default:
            return CountryCode::UnitedStates;
    }
}

APIARY_REGISTER_COMPONENT(LocaleManager);

}  // namespace Modules::Framework::Localization
