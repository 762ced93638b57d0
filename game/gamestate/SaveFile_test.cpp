/*
 * Turns a hand-written set of preference entries into a save, reads it back, and holds both
 * directions to exact results. One stored set serves the round trip: its export is compared as
 * text, then handed to the import, whose entries must match. The other tests feed one side alone,
 * stored documents that cannot be read for the export and literal JSON texts for the import.
 * Refused input is judged by the message as well as by the missing result, so the wording of those
 * messages is part of what is checked here.
 */
#include "game/gamestate/SaveFile.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Modules::Game::GameState {
namespace {

using Engine::Json;
using Entries = Engine::PreferenceStore::Entries;

// Mixes three readable documents and two settings with three entries that must not reach the save:
// an empty document, a broken copy and a foreign key. The expected counts and lists in the round
// trip follow from this set, so a new entry here changes them too.
Entries AStoredSave() {
    return Entries{
        {"currencies", std::string(R"({"items":[{"currencyId":1,"amount":74.9}]})")},
        {"zones", std::string(R"({"items":[{"zoneId":1,"unlocked":true},{"zoneId":2,"unlocked":true}]})")},
        {"missions", std::string(R"({"items":[],"missionIdAutoIncrement":3})")},
        {"tracking", std::string("")},  // empty: as good as absent
        {"settings_music", 0},
        {"settings_language", std::string("en")},
        {"zones.broken-1700000000", std::string("{not json")},
        {"someone_elses_key", 4},
    };
}

TEST(SaveFile, ExportsEveryDocumentAsTheGameReadsItAndEverySetting) {
    std::vector<std::string> leftOut;
    const Json save = SaveFile::Export(AStoredSave(), 1700000000, leftOut);
    EXPECT_EQ(save["format"], "apiary-save");
    EXPECT_EQ(save["version"], 1);
    EXPECT_EQ(save["exportedAt"], 1700000000);
    // In save order, each a whole record: members the stored text lacked come with their defaults.
    EXPECT_EQ(save["documents"].dump(),
              R"({"currencies":{"items":[{"currencyId":1,"amount":74.9}]},)"
              R"("missions":{"items":[],"missionIdAutoIncrement":3},)"
              R"("zones":{"items":[{"zoneId":1,"unlocked":true},{"zoneId":2,"unlocked":true}]}})");
    // Comparing dumped text makes member order count: music comes before language here, which is
    // not alphabetical.
    EXPECT_EQ(save["settings"].dump(), R"({"settings_music":0,"settings_language":"en"})");
    // The empty "tracking" text is missing from the documents and is not named here either, since
    // an empty document counts as absent rather than unreadable. The names come in key order, not
    // in the order in which the entries were listed.
    EXPECT_EQ(leftOut,
              (std::vector<std::string>{"someone_elses_key (neither a saved document nor a setting)",
                                        "zones.broken-1700000000 (neither a saved document nor a setting)"}));

    // An export reads back to the same entries, the documents as the game writes them.
    std::string error;
    const auto imported = SaveFile::Import(save.dump(2), error);
    ASSERT_TRUE(imported.has_value()) << error;
    // Three documents plus two settings; the empty document and the two foreign keys did not
    // survive the export.
    EXPECT_EQ(imported->size(), 5u);
    EXPECT_EQ(std::get<std::string>(imported->at("missions")), R"({"items":[],"missionIdAutoIncrement":3})");
    EXPECT_EQ(std::get<int>(imported->at("settings_music")), 0);
    EXPECT_EQ(std::get<std::string>(imported->at("settings_language")), "en");
}

TEST(SaveFile, AStoredDocumentThatDoesNotReadIsLeftOutAndNamed) {
    // Three different ways to be unreadable: a string where a number belongs, a number too large
    // for a double, and a document stored as an integer instead of text. One bad document does not
    // stop the export; each is dropped by itself.
    Entries entries = {{"zones", std::string(R"({"items":[{"zoneId":"two"}]})")},
                       {"currencies", std::string(R"({"items":[{"currencyId":1,"amount":1e400}]})")},
                       {"tutorial", 3}};
    std::vector<std::string> leftOut;
    const Json save = SaveFile::Export(entries, 0, leftOut);
    EXPECT_TRUE(save["documents"].empty());
    EXPECT_EQ(leftOut.size(), 3u);
    EXPECT_EQ(leftOut[0], "currencies (it does not read; the game starts it fresh)");
}

// Every way a file can be wrong is refused whole, with a message that says where.
TEST(SaveFile, RefusesBrokenOrUnknownInputWithAClearError) {
    // Leaves the object open after a comma, so each case that uses it supplies the remaining
    // members and the closing brace.
    const std::string head = R"({"format":"apiary-save","version":1,)";
    struct Case {
        std::string text;
        std::string error;
    };
    // The numbers sit just past a limit: 4294967296 is 2^32 and would become 0 if cut to 32 bits,
    // while 2147483648 is one above the largest signed 32-bit value. The misspelt "amont" has to
    // be refused because a missing member otherwise just takes its default, and the amount would
    // be lost silently. The "lvl" case shows that the search for unknown members goes down into
    // nested records and reports the full path.
    const std::vector<Case> cases = {
        {"", "the file is not JSON the game can read: "},
        {head + R"("documents":{)", "the file is not JSON the game can read: "},
        {head + R"("documents":{"currencies":{"items":[{"currencyId":1,"amount":1e400}]}}})",
         "the file is not JSON the game can read: [json.exception.out_of_range.406] number overflow"},
        {R"([1,2])", "the file is not an Apiary save: it has no \"format\": \"apiary-save\""},
        {R"({"format":"other","version":1,"documents":{}})", "the file is not an Apiary save"},
        {R"({"format":"apiary-save","version":2,"documents":{}})",
         "the file is a save of version number 2; this build reads version 1"},
        {head + R"("documents":{},"cheats":true})",
         "the file has a member the game does not know: \"cheats\""},
        {head + R"("settings":{}})", "the file has no \"documents\" object"},
        {head + R"("documents":{},"settings":[]})", "\"settings\" must be an object"},
        {head + R"("documents":{"bank":{}}})",
         "unknown document \"bank\"; the documents are currencies, resources, "},
        {head + R"("documents":{"zones":[]}})", "the document \"zones\" is not a JSON object but "},
        {head + R"("documents":{"zones":{"items":[{"zoneId":2,"unlocked":"yes"}]}}})",
         "the document \"zones\" does not read: "},
        {head + R"("documents":{"resources":{"items":[{"resourceId":1,"amount":4294967296}]}}})",
         "the document \"resources\" does not read: "},
        {head + R"("documents":{"currencies":{"items":[{"currencyId":1,"amont":5}]}}})",
         "the document \"currencies\" has a member the game does not know: items[0].amont"},
        {head + R"("documents":{"workerzones":{"items":[{"zoneId":2,"queenData":{"level":1,"lvl":2}}]}}})",
         "the document \"workerzones\" has a member the game does not know: items[0].queenData.lvl"},
        {head + R"("documents":{},"settings":{"cheat_mode":1}})", "unknown setting \"cheat_mode\""},
        {head + R"("documents":{},"settings":{"settings_music":true}})",
         "the setting \"settings_music\" must be a string or a 32-bit integer, not "},
        {head + R"("documents":{},"settings":{"settings_music":2147483648}})",
         "the setting \"settings_music\" must be a string or a 32-bit integer, not "},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveFile::Import(c.text, error).has_value()) << c.text;
        // Only the start is compared, because some messages go on with detail from the JSON
        // library or a longer list of names.
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << "\n  got: " << error;
    }
}

TEST(SaveFile, AFileWithSomeDocumentsOnlyHoldsThoseAndGoodValuesOfEveryKind) {
    std::string error;
    const auto imported = SaveFile::Import(
        R"({"format":"apiary-save","version":1,"documents":{"tracking":{"numVideosWatched":2},)"
        R"("zones":{"items":[{"zoneId":3,"unlocked":true}]}},"settings":{"legal.tos":1,"settings_language":"de"}})",
        error);
    ASSERT_TRUE(imported.has_value()) << error;
    // Two documents and two settings. Documents the file lacks are not filled in with defaults, so
    // a caller can tell them from ones that were given.
    EXPECT_EQ(imported->size(), 4u);
    EXPECT_EQ(std::get<std::string>(imported->at("tracking")), R"({"numVideosWatched":2})");
    EXPECT_EQ(std::get<int>(imported->at("legal.tos")), 1);
    // The answer depends on the key alone, not on the file imported above, which holds neither of
    // these two. The whole key must match: "zones" is a document, yet a key that merely begins
    // with it is not.
    EXPECT_TRUE(SaveFile::BelongsToSave("idleincome"));
    EXPECT_TRUE(SaveFile::BelongsToSave("loginNotificationIds"));
    EXPECT_FALSE(SaveFile::BelongsToSave("zones.broken-1700000000"));
}

}  // namespace
}  // namespace Modules::Game::GameState
