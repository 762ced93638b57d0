/*
 * Checks typed entries, flush counting, the current-store slot and the choice of default path,
 * with MemoryPreferenceStore standing in for a store backed by a file. The slot and the
 * environment are shared by the whole process, so the test of the slot begins by clearing it, and
 * the path cases go through ScopedEnvironment, which restores the variables at the end of each
 * case.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace Engine {
namespace {

// Takes one store through writes, matching reads, mismatched reads, overwrites and deletions.
// Later expectations depend on the earlier steps, so their order matters.
TEST(PreferenceStore, EntriesKeepTheirKindAndMismatchedGettersGiveTheDefault) {
    MemoryPreferenceStore store;
    store.SetString("currencies", "{\"items\":[]}");
    store.SetInt("settings_sound", 1);
    // The empty string and the zero below are real values. Reading them with the defaults d and 7
    // shows that they are not mistaken for missing entries.
    store.SetString("empty", "");
    store.SetInt("legal.tos", 0);

    EXPECT_EQ(store.Kind("currencies"), PreferenceKind::String);
    EXPECT_EQ(store.Kind("settings_sound"), PreferenceKind::Int);
    EXPECT_EQ(store.Kind("empty"), PreferenceKind::String);
    EXPECT_EQ(store.Kind("legal.tos"), PreferenceKind::Int);
    EXPECT_EQ(store.Kind("missing"), PreferenceKind::None);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("missing"));

    EXPECT_EQ(store.GetString("currencies", "d"), "{\"items\":[]}");
    EXPECT_EQ(store.GetInt("settings_sound", 7), 1);
    EXPECT_EQ(store.GetString("empty", "d"), "");
    EXPECT_EQ(store.GetInt("legal.tos", 7), 0);

    // The other form, or no entry at all: the default, and the entry is left as it was.
    EXPECT_EQ(store.GetInt("currencies", 7), 7);
    EXPECT_EQ(store.GetString("settings_sound", "d"), "d");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
    // The mismatched reads above must neither convert an entry nor create one for the missing key.
    EXPECT_EQ(store.Kind("currencies"), PreferenceKind::String);
    EXPECT_EQ(store.GetString("currencies"), "{\"items\":[]}");
    EXPECT_EQ(store.Kind("settings_sound"), PreferenceKind::Int);
    EXPECT_FALSE(store.HasKey("missing"));

    // Setting replaces the entry whatever its form.
    store.SetInt("currencies", INT_MIN);
    // The int has taken the place of the JSON text, so now the string getter is the one that falls
    // back to its default.
    EXPECT_EQ(store.Kind("currencies"), PreferenceKind::Int);
    EXPECT_EQ(store.GetInt("currencies"), INT_MIN);
    EXPECT_EQ(store.GetString("currencies", "d"), "d");
    // A string of digits is still a string: GetInt does not parse 42 and gives the default 7.
    store.SetString("settings_sound", "42");
    EXPECT_EQ(store.Kind("settings_sound"), PreferenceKind::String);
    EXPECT_EQ(store.GetInt("settings_sound", 7), 7);

    // Keys come out in the map's order, not in the order of insertion, where settings_sound came
    // second.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"currencies", "empty", "legal.tos", "settings_sound"}));
    store.DeleteKey("empty");
    // Deleting an absent key does nothing, so the list below has lost only the key named empty.
    store.DeleteKey("missing");
    EXPECT_EQ(store.Kind("empty"), PreferenceKind::None);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"currencies", "legal.tos", "settings_sound"}));
}

TEST(PreferenceStore, MemoryStoreCountsFlushesAndKeepsItsEntries) {
    MemoryPreferenceStore store;
    EXPECT_EQ(store.FlushCount(), 0);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
    // Nothing is pending by now, yet Flush still passes an empty batch to WriteChanges, which
    // brings the count to 2.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.FlushCount(), 2);
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(PreferenceStore, CurrentIsTheInstalledStoreUntilItGoesAway) {
    // The slot outlives a single test, so start from a known empty state.
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_FALSE(PreferenceStore::HasCurrent());
    EXPECT_THROW(PreferenceStore::Current(), std::logic_error);

    auto first = std::make_unique<MemoryPreferenceStore>();
    PreferenceStore::SetCurrent(first.get());
    EXPECT_EQ(&PreferenceStore::Current(), first.get());
    // Writing through Current and reading through the pointer shows that both reach the same
    // object.
    PreferenceStore::Current().SetInt("a", 3);
    EXPECT_EQ(first->GetInt("a"), 3);

    {
        MemoryPreferenceStore other;  // destroying a store that is not current leaves the current one alone
    }
    EXPECT_EQ(&PreferenceStore::Current(), first.get());

    // The base destructor finds its own address in the slot and clears it, so Current throws
    // again.
    first.reset();  // no dangling current store
    EXPECT_FALSE(PreferenceStore::HasCurrent());
    EXPECT_THROW(PreferenceStore::Current(), std::logic_error);
}

// Sets or clears environment variables for one scope and puts the old values back.
class ScopedEnvironment {
public:
    // A null value clears the variable, whereas an empty string sets it to empty. Name each
    // variable once: old values are put back in list order, so a repeated name would end with the
    // value set by its first entry.
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value is copied into a string before the variable changes, because the
            // pointer from getenv may not survive a later setenv or unsetenv.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            // No saved value means the variable was unset before, so it is removed again and not
            // left empty.
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Each row gives an override, three variables and the expected path. Going down the table, the
// stronger sources drop out one by one until HOME decides.
TEST(PreferenceStore, DefaultPathPrefersOverrideThenStoreVariableThenDataHome) {
    struct Case {
        std::optional<std::filesystem::path> override;
        const char* store;
        const char* dataHome;
        const char* home;
        std::filesystem::path want;
    };
    // Empty and null entries must both fall through to the next source, as must an empty override.
    // The row with relative/data expects the path under HOME, since only an absolute data
    // directory is accepted.
    const Case cases[] = {
        {"/tmp/cli.sqlite", "/env/store.sqlite", "/xdg", "/home/bee", "/tmp/cli.sqlite"},
        {std::nullopt, "/env/store.sqlite", "/xdg", "/home/bee", "/env/store.sqlite"},
        {std::filesystem::path(), "/env/store.sqlite", "/xdg", "/home/bee", "/env/store.sqlite"},
        {std::nullopt, "", "/xdg", "/home/bee", "/xdg/apiary/prefs.sqlite"},
        {std::nullopt, nullptr, "/xdg", "/home/bee", "/xdg/apiary/prefs.sqlite"},
        {std::nullopt, nullptr, "", "/home/bee", "/home/bee/.local/share/apiary/prefs.sqlite"},
        {std::nullopt, nullptr, "relative/data", "/home/bee", "/home/bee/.local/share/apiary/prefs.sqlite"},
        {std::nullopt, nullptr, nullptr, "/home/bee", "/home/bee/.local/share/apiary/prefs.sqlite"},
    };
    for (const auto& c : cases) {
        // Lives for one iteration, so no case sees the variables of the one before.
        const ScopedEnvironment env{
            {"APIARY_STORE", c.store}, {"XDG_DATA_HOME", c.dataHome}, {"HOME", c.home}};
        EXPECT_EQ(PreferenceStore::DefaultPath(c.override), c.want)
            << "store=" << (c.store ? c.store : "(unset)")
            << " data=" << (c.dataHome ? c.dataHome : "(unset)");
    }
}

}  // namespace
}  // namespace Engine
