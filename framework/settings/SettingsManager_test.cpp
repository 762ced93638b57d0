/*
 * Checks SettingsManager against a store held in memory: which defaults it writes on waking, what
 * it leaves alone, and what it announces. Tests put existing entries into the store first, then
 * call Start, which builds the manager with two resolvers and wakes it. After that they compare
 * the store, the getters and the recorded keys.
 */
#include "framework/settings/SettingsManager.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace Modules::Framework::Settings {
namespace {

// WriteDefaults uses only the value field that belongs to the type, so callers pass fillers for
// the other two.
SettingsData Default(SettingsDataType type, std::string key, std::string text, bool flag, int number) {
    SettingsData d;
    d.settingsDataType = type;
    d.settingsKey = std::move(key);
    d.settingsValue = std::move(text);
    d.settingsValueBoolean = flag;
    d.settingsValueInt = number;
    return d;
}

class SettingsManagerTest : public ::testing::Test {
protected:
    // The manager finds its store through PreferenceStore::Current(), so this one has to be in
    // place before Start wakes the manager.
    SettingsManagerTest() { Engine::PreferenceStore::SetCurrent(&store); }

    // Builds the manager detached so the test can listen before its Awake writes the defaults.
    SettingsManager& Start(std::vector<SettingsData> defaults) {
        auto object = world.CreateDetached("Settings");
        auto& manager = object->AddComponent<SettingsManager>();
        manager.defaultSettings = std::move(defaults);
        auto resolverObject = world.CreateDetached("Resolvers");
        auto& language = resolverObject->AddComponent<LanguageSettingsResolver>();
        language.settingsKey = "language";
        auto& music = resolverObject->AddComponent<SettingsResolverInteger>();
        music.settingsKey = "settings_music";  // an integer resolver for a boolean key: not used
        music.defaultValue = 7;
        // Has to be a child before the manager wakes, since Awake is where the resolvers are
        // collected.
        world.Adopt(std::move(resolverObject), object.get());
        manager.onChange.Add([this](const std::string& key) { changes.push_back(key); }, &listening);
        // The manager wakes here, so changes already holds the keys of the defaults when Start
        // returns.
        world.Adopt(std::move(object), nullptr);
        return manager;
    }

    Engine::MemoryPreferenceStore store;
    Engine::World world;
    std::vector<std::string> changes;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(SettingsManagerTest, FirstStartWritesEveryDefaultThroughResolversAndAnnouncesEachKey) {
    auto& settings = Start({Default(SettingsDataType::Boolean, "settings_sound", "", true, 0),
                            Default(SettingsDataType::Boolean, "settings_music", "", true, 0),
                            Default(SettingsDataType::Integer, "language", "", false, 3),
                            Default(SettingsDataType::String, "nickname", "Bee", false, 0)});
    // The keys come in the order of the defaults, one for each write.
    EXPECT_EQ(changes,
              (std::vector<std::string>{"settings_sound", "settings_music", "language", "nickname"}));
    EXPECT_TRUE(settings.IsSettingEnabled("settings_sound"));
    EXPECT_EQ(store.GetInt("settings_sound"), 1);
    EXPECT_TRUE(settings.IsSettingEnabled("settings_music"));  // the integer resolver was not a boolean one
    // The resolver's 10 wins over the default of 3.
    EXPECT_EQ(settings.GetValueInt("language"), 10);
    EXPECT_EQ(settings.GetValue("nickname"), "Bee");
    // Four defaults, each flushed on its own, make four flushes.
    EXPECT_EQ(store.FlushCount(), 4);
    EXPECT_NE(settings.FindResolver("settings_music"), nullptr);
    // The key has a resolver, but the cast to the boolean type fails and gives null.
    EXPECT_EQ(settings.FindResolver<SettingsResolverBoolean>("settings_music"), nullptr);
}

TEST_F(SettingsManagerTest, ExistingEntriesOfAnyFormAreKept) {
    // Text under a key whose default is boolean: the type does not match, yet the entry is kept
    // because the key exists.
    store.SetString("settings_sound", "loud");
    store.SetInt("language", 15);
    auto& settings = Start({Default(SettingsDataType::Boolean, "settings_sound", "", true, 0),
                            Default(SettingsDataType::Integer, "language", "", false, 3)});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(store.GetString("settings_sound"), "loud");
    EXPECT_EQ(settings.GetValueInt("language"), 15);
}

TEST_F(SettingsManagerTest, MissingEntriesReadAsOffZeroOrNothingAndEveryWriteIsAnnounced) {
    auto& settings = Start({});
    EXPECT_FALSE(settings.IsSettingEnabled("settings_sound"));
    EXPECT_EQ(settings.GetValueInt("settings_optout_facebook"), 0);
    EXPECT_EQ(settings.GetValue("nickname"), std::nullopt);
    EXPECT_FALSE(settings.HasSettingsValue("nickname"));

    settings.SetValueInt("settings_optout_facebook", 1);
    // Repeats the same value on purpose: setters do not compare with the stored one, so this write
    // is flushed and announced too.
    settings.SetValueInt("settings_optout_facebook", 1);
    EXPECT_EQ(changes, (std::vector<std::string>{"settings_optout_facebook", "settings_optout_facebook"}));
    EXPECT_EQ(store.FlushCount(), 2);
    // Written directly to the store, because SetSettingEnabled stores only 0 or 1.
    store.SetInt("settings_music", -1);
    EXPECT_FALSE(settings.IsSettingEnabled("settings_music"));  // only above zero counts as on
}

}  // namespace
}  // namespace Modules::Framework::Settings
