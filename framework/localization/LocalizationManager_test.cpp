/*
 * Checks text lookup, the choice of language, label refreshing and the country mapping. The
 * fixture registers two small languages as definitions: English (10) with two overlapping
 * catalogues and German (15) with one. Make then builds a manager over both and steps the world
 * once, since the language is settled in Start and not before. Labels and the settings resolver
 * find their services through a ServiceContainer, so those tests create one first.
 */
#include "framework/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include "engine/core/SystemLanguage.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/testing/TempContent.h"
#include "framework/localization/LocaleManager.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Localization {
namespace {

// Goes through Add rather than filling `items` directly, so a repeated key is dropped and its
// first text stays.
LocalizationCatalogue Catalogue(std::vector<LocalizationItem> items) {
    LocalizationCatalogue c;
    for (auto& item : items) c.Add(std::move(item));
    return c;
}

// Add ignores a catalogue name it already holds, so listing "en_a" twice leaves one reference.
LocalizationCollection Collection(std::int32_t language, std::vector<std::string> catalogues) {
    LocalizationCollection c;
    c.language = language;
    for (auto& name : catalogues) c.Add(Engine::AssetRef<LocalizationCatalogue>(name));
    return c;
}

class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The entries overlap on purpose: "hud.level" occurs twice here and again in en_b, so a
        // wrong search order would show up as a different text.
        Engine::Assets::SetDefinition("en_a", Catalogue({{"hud.level", "Level {level}"},
                                                         {"twice", "{level} and {level}"},
                                                         {"empty", ""},
                                                         {"hud.level", "ignored second entry"}}));
        Engine::Assets::SetDefinition("en_b",
                                      Catalogue({{"hud.level", "not reached"}, {"only.b", "From B"}}));
        Engine::Assets::SetDefinition("de_a", Catalogue({{"hud.level", "Stufe {level}"}}));
        Engine::Assets::SetDefinition("english", Collection(10, {"en_a", "en_b", "en_a"}));
        Engine::Assets::SetDefinition("german", Collection(15, {"de_a"}));
    }

    // Adds one more manager to the shared world on each call. The plain resolver answers with its
    // `defaultLanguage`, which is how a test picks the language; without a resolver the manager
    // uses English.
    LocalizationManager& Make(std::int32_t resolvedLanguage, bool withResolver = true) {
        auto& object = world.CreateObject("Localization");
        auto& manager = object.AddComponent<LocalizationManager>();
        manager.localizationCollections = {Engine::AssetRef<LocalizationCollection>("english"),
                                           Engine::AssetRef<LocalizationCollection>("german")};
        if (withResolver)
            world.CreateObject("Resolver", &object)
                .AddComponent<LocalizationLanguageResolver>()
                .defaultLanguage = resolvedLanguage;
        world.Step(0.016f);
        return manager;
    }

    Engine::Testing::TempContent content;
    Engine::World world;
};

TEST_F(LocalizationManagerTest, LooksUpOnlyTheChosenLanguageAndFallsBackToTheKey) {
    auto& english = Make(10);
    struct Case {
        std::string key;
        std::vector<LocaVariable> variables;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"hud.level", {}, "Level {level}"},  // first catalogue wins, first item in it
        {"only.b", {}, "From B"},            // missing in the first, found in the second
        {"nope", {}, "nope"},                // no text: the key
        {"empty", {}, "empty"},              // an item without value: the key
        {"hud.level", {{"level", 3}}, "Level 3"},
        {"twice", {{"level", 7}}, "7 and 7"},
        {"twice", {{"other", 7}}, "{level} and {level}"},  // unknown placeholders stay
        {"missing {amount} of {level}", {{"amount", 2.5}, {"level", "x"}}, "missing 2.5 of x"},
    };
    for (const auto& c : cases) EXPECT_EQ(english.GetLoca(c.key, c.variables), c.expected) << c.key;
    EXPECT_EQ(english.Language(), 10);
}

TEST_F(LocalizationManagerTest, TheResolverPicksTheLanguageAndWithoutOneItIsEnglish) {
    EXPECT_EQ(Make(15).GetLoca("hud.level", {{"level", 2}}), "Stufe 2");
    Engine::World other;
    auto& bare = other.CreateObject("Localization").AddComponent<LocalizationManager>();
    bare.localizationCollections = {Engine::AssetRef<LocalizationCollection>("german")};
    other.Step(0.016f);
    EXPECT_EQ(bare.Language(), 10);
    EXPECT_EQ(bare.GetLoca("hud.level"), "hud.level");  // no English collection at all
    // No collection has language 99, and English is not tried in its place, so a key that has an
    // English text still shows as itself.
    EXPECT_EQ(Make(99).GetLoca("only.b"), "only.b");
}

TEST_F(LocalizationManagerTest, LabelsRefreshOnStartAndOnLanguageChangeOnlyWhileActive) {
    // Comes first, because the label looks its manager up through the container when it is
    // enabled.
    world.CreateObject("Services").AddComponent<Services::ServiceContainer>();
    auto& manager = Make(10);
    auto& labelObject = world.CreateObject("Label");
    auto& text = labelObject.AddComponent<Engine::Text>();
    auto& label = labelObject.AddComponent<LocalizationComponent>();
    label.textPanel.Set(&text);
    label.locaKey = "only.b";
    world.Step(0.016f);
    EXPECT_EQ(text.text, "From B");

    // Overwritten by hand so that a refresh can be seen: raising the event must bring the text
    // back.
    text.text = "changed";
    manager.onLanguageChange.Raise();
    EXPECT_EQ(text.text, "From B");
    labelObject.SetActive(false);
    text.text = "changed";
    manager.onLanguageChange.Raise();
    EXPECT_EQ(text.text, "changed");
    // OnDisable has removed the label's handler, so the event is left without listeners.
    EXPECT_EQ(manager.onLanguageChange.Count(), 0u);
}

TEST(SettingsLocalizationLanguageResolver, ReadsTheStoredLanguageOrItsDefault) {
    // Declared before the world, so it is destroyed after the world that uses it.
    Engine::MemoryPreferenceStore store;
    Engine::PreferenceStore::SetCurrent(&store);
    Engine::World world;
    world.CreateObject("Services").AddComponent<Services::ServiceContainer>();
    world.CreateObject("Settings").AddComponent<Settings::SettingsManager>();
    auto& resolver = world.CreateObject("Resolver").AddComponent<SettingsLocalizationLanguageResolver>();
    resolver.settingsKey = "settings_language";
    resolver.defaultLanguage = 14;
    EXPECT_EQ(resolver.Resolve(), 14);
    // Resolve reads the setting on each call, so the new value shows without another Awake.
    store.SetInt("settings_language", 21);
    EXPECT_EQ(resolver.Resolve(), 21);
}

TEST(LocaleManager, CountryFollowsTheDeviceLanguage) {
    struct Case {
        const char* locale;
        CountryCode country;
    };
    // Only the language part counts: "de_AT" gives Germany, not Austria. Portuguese, English and
    // "C" have no case of their own and end at the United States.
    const Case cases[] = {{"de_AT.UTF-8", CountryCode::Germany},
                          {"fr_CA", CountryCode::France},
                          {"it_IT", CountryCode::Italy},
                          {"es_MX.UTF-8", CountryCode::Spain},
                          {"pt_BR.UTF-8", CountryCode::UnitedStates},
                          {"en_GB", CountryCode::UnitedStates},
                          {"C", CountryCode::UnitedStates}};
    Engine::World world;
    auto& locale = world.CreateObject("Locale").AddComponent<LocaleManager>();
    for (const auto& c : cases) {
        Engine::SystemLocale::SetLanguage(Engine::SystemLocale::FromLocaleName(c.locale));
        EXPECT_EQ(locale.GetCountry(), c.country) << c.locale;
    }
    // Takes the override back, so the last case does not linger; Language() is 10 whatever the
    // device says.
    Engine::SystemLocale::SetLanguage(std::nullopt);
    EXPECT_EQ(locale.Language(), 10);
}

}  // namespace
}  // namespace Modules::Framework::Localization
