/*
 * Works out the user's language from an override or else from the locale environment variables.
 * Language returns the override if one is set; otherwise it passes the first non-empty variable to
 * FromLocaleName, which cuts out the language code and looks it up. The override is one
 * process-wide value without a lock, so set it while no other thread is asking.
 */
#include "engine/core/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace Engine {

namespace {

std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> language;
    return language;
}

}  // namespace

SystemLanguage SystemLocale::Language() {
    if (Override())
        return *Override();
    // The first variable with text decides, even when it maps to Unknown: LC_ALL=C hides
    // LANG=de_DE.UTF-8.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return FromLocaleName(value);
    }
    return SystemLanguage::Unknown;
}

// Passing nullopt brings the environment back into use.
void SystemLocale::SetLanguage(std::optional<SystemLanguage> language) {
    Override() = language;
}

SystemLanguage SystemLocale::FromLocaleName(std::string_view locale) {
    using L = SystemLanguage;
    // The array size has to match the number of rows: a spare slot would hold an empty code.
    static constexpr std::array<std::pair<std::string_view, L>, 41> codes{{
        {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
        {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"cs", L::Czech},         {"da", L::Danish},
        {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},      {"fo", L::Faroese},
        {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},        {"el", L::Greek},
        {"he", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},     {"id", L::Indonesian},
        {"it", L::Italian},       {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},
        {"lt", L::Lithuanian},    {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"no", L::Norwegian},
        {"pl", L::Polish},        {"pt", L::Portuguese},    {"ro", L::Romanian},      {"ru", L::Russian},
        {"sh", L::SerboCroatian}, {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"sk", L::Slovak},
        {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},
        {"tr", L::Turkish},
    }};
    // "en_US.UTF-8" is cut at the underscore to "en"; a name without a separator is kept whole.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language == "uk")
        return L::Ukrainian;
    if (language == "vi")
        return L::Vietnamese;
    if (language == "zh") {
        // "zh_TW.UTF-8" leaves "_TW.UTF-8", so the region is tested as a prefix. Plain "zh" counts
        // as simplified.
        const std::string_view rest = locale.substr(language.size());
        if (rest.starts_with("_TW") || rest.starts_with("_HK") || rest.starts_with("-Hant"))
            return L::ChineseTraditional;
        return L::ChineseSimplified;
    }
    for (const auto& [code, value] : codes) {
        if (code == language)
            return value;
    }
    return L::Unknown;
}

}  // namespace Engine
