#pragma once

#include <cstdint>

#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::Localization {

enum class CountryCode {
    Germany = 0,
    Austria = 1,
    UnitedStates = 2,
    France = 3,
    UnitedKingdom = 4,
    Italy = 5,
    Spain = 6
};

// The player's country, as far as the device's language tells it.
class LocaleManager : public Services::ServiceBehaviour {
public:
    CountryCode defaultCountry = CountryCode::UnitedStates;
    std::int32_t defaultLanguage = 10;

    CountryCode Country() const { return GetCountryBySystemLanguage(); }
    CountryCode GetCountry() const { return GetCountryBySystemLanguage(); }
    CountryCode GetCountryBySystemLanguage() const;
    // Always English: the game does not follow the device's language here.
    std::int32_t Language() const { return 10; }
    std::int32_t GetLanguage() const { return 10; }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("defaultCountry", defaultCountry);
        v("defaultLanguage", defaultLanguage);
    }
};

}  // namespace Modules::Framework::Localization
