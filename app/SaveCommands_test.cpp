// The save commands of the real program: an export, a wiped save and an import give back the same
// documents; a broken file changes nothing; a restored backup is the one asked for.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/data/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Json;

// Gives the bytes of the file unchanged; a file that cannot be opened reads as an empty string, so
// a check on the exit code should come first.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The outcome of one run of the program. An rc of -1 means that it did not exit normally, which no
// real exit code (0 to 255) can be mistaken for.
struct Ran {
    int rc = -1;
    std::string out;
    std::string err;
};

// Runs the built program as a separate process for each step, so that the store file is all that
// carries the game from one step to the next. Each test gets its own folder, and with it a store
// that does not exist until a run creates it.
class SaveCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { store = folder / "prefs.sqlite"; }

    // The built program on `store`, `input` on its standard input.
    Ran Apiary(const std::string& args, const std::string& input = {}) {
        // The temporary stream is destroyed at the end of the next statement, which closes the
        // file before the shell opens it as input.
        const fs::path in = folder / "in.txt";
        std::ofstream(in, std::ios::binary | std::ios::trunc) << input;
        // Paths stand in single quotes so that spaces do not split them; args is left bare so that
        // the shell splits it into an option and its value.
        const std::string command = "APIARY_STORE='" + store.string() + "' APIARY_LOG= '" +
                                    std::string(APIARY_BINARY_DIR) + "/app/apiary' " + args + " <'" +
                                    in.string() + "' >'" + (folder / "out.txt").string() + "' 2>'" +
                                    (folder / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        Ran ran;
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
        // 256 and has to be unpacked.
        ran.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ran.out = Read(folder / "out.txt");
        ran.err = Read(folder / "err.txt");
        return ran;
    }

    // Plays a little: a grant of `honey`, a setting changed, six seconds of the game.
    void Play(double honey) {
        // The console takes one command a line, hence the "\n" after each raw string, which cannot
        // hold the escape itself. The grant adds to what the store already has, so successive
        // calls leave different balances.
        const Ran ran = Apiary("--console", R"({"cmd":"step","frames":10})"
                                            "\n"
                                            R"({"cmd":"grant","currency":1,"amount":)" +
                                                std::to_string(honey) +
                                                "}\n"
                                                R"({"cmd":"prefs.set","key":"settings_music","value":0})"
                                                "\n"
                                                R"({"cmd":"step","seconds":6})"
                                                "\n"
                                                R"({"cmd":"quit"})"
                                                "\n");
        // A failed ASSERT leaves Play alone, not the test that called it.
        ASSERT_EQ(ran.rc, 0) << ran.err;
    }

    // Uses EXPECT because ASSERT cannot return from a function with a result. An empty err also
    // shows that no key was left out, as those are named there even when the exit code is 0.
    Json Export(const std::string& name) {
        const fs::path file = folder / name;
        const Ran ran = Apiary("--export-save " + file.string());
        EXPECT_EQ(ran.rc, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        return Json::parse(Read(file));
    }

    // Must stay ahead of folder, which is initialised from it.
    Engine::Testing::TempFolder temp{"apiary-savecmd"};
    const fs::path folder = temp.path();
    fs::path store;
};

TEST_F(SaveCommandsTest, ExportWipeImportGivesBackTheSameDocuments) {
    Play(1234.5);
    const Json exported = Export("save.json");
    ASSERT_EQ(exported["documents"].size(), 11u) << exported.dump(2);
    EXPECT_EQ(exported["settings"]["settings_music"], 0);
    // Checks the JSON type as well: a time written as a fraction or a negative number would have
    // another one.
    EXPECT_EQ(exported["documents"]["idleincome"]["timeLastActive"].type(), Json::value_t::number_unsigned);

    // With the store gone the import starts from an empty one, the case in which OpenForReplacing
    // makes no backup.
    fs::remove(store);
    Ran ran = Apiary("--import-save " + (folder / "save.json").string());
    ASSERT_EQ(ran.rc, 0) << ran.err;
    EXPECT_EQ(ran.out, "Imported " + (folder / "save.json").string() + " into " + store.string() + "\n");
    EXPECT_EQ(Apiary("--list-backups").out, "No backups of " + store.string() + "\n");  // nothing was there

    const Json again = Export("again.json");
    // The two members are compared and not the whole export, because SaveFile::Export is also
    // given the current time.
    EXPECT_EQ(again["documents"], exported["documents"]);
    EXPECT_EQ(again["settings"], exported["settings"]);

    // The game reads it: the balance is the one exported.
    ran = Apiary("--console", R"({"cmd":"step","frames":10})"
                              "\n"
                              R"({"cmd":"state","document":"currencies"})"
                              "\n");
    ASSERT_EQ(ran.rc, 0) << ran.err;
    // Skips the first line, the answer to the step, to leave the answer to the state command.
    const auto answer = ran.out.substr(ran.out.find('\n') + 1);
    EXPECT_EQ(Json::parse(answer)["value"], exported["documents"]["currencies"]) << ran.out;
}

TEST_F(SaveCommandsTest, ABrokenFileChangesNothing) {
    Play(50);
    const std::string before = Read(store);
    const std::string head = R"({"format":"apiary-save","version":1,"documents":)";
    struct Case {
        std::string text;
        std::string error;
    };
    // Each text breaks at a different depth: 1e400 is beyond a double (about 1.8e308), an unknown
    // document stands beside a good one, a document has content that does not read, a setting is
    // unknown, and the last text is cut off. One bad part must refuse the whole file.
    const std::vector<Case> cases = {
        {head + R"({"currencies":{"items":[{"currencyId":1,"amount":1e400}]}}})", "number overflow"},
        {head + R"({"zones":{"items":[]},"bank":{"items":[]}}})", "unknown document \"bank\""},
        {head + R"({"zones":{"items":[{"zoneId":2,"unlocked":1}]}}})",
         "the document \"zones\" does not read"},
        {head + R"({"zones":{"items":[]}},"settings":{"god_mode":1}})", "unknown setting \"god_mode\""},
        {"{\"format\":\"apiary-save\",\"version\":1,\"documents\":{\"zones\":{\"items\":[", "not JSON"},
    };
    const fs::path file = folder / "broken.json";
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const Ran ran = Apiary("--import-save " + file.string());
        EXPECT_EQ(ran.rc, 1) << c.text;
        // A backup made on the way would be announced on out, so an empty out shows that the
        // import stopped before that.
        EXPECT_EQ(ran.out, "") << c.text;
        EXPECT_TRUE(ran.err.starts_with("apiary: --import-save: " + file.string() +
                                        " was not imported, the save is unchanged: "))
            << ran.err;
        EXPECT_NE(ran.err.find(c.error), std::string::npos) << ran.err;
    }
    const Ran missing = Apiary("--import-save " + (folder / "nowhere.json").string());
    EXPECT_EQ(missing.rc, 1);
    EXPECT_EQ(missing.err, "apiary: --import-save: cannot read " + (folder / "nowhere.json").string() + "\n");
    // Compares the store byte by byte after all the refusals, so even a rewrite with equal entries
    // that changed the file would show.
    EXPECT_EQ(Read(store), before);
    EXPECT_EQ(Apiary("--list-backups").out, "No backups of " + store.string() + "\n");
}

TEST_F(SaveCommandsTest, ARestoredBackupIsTheOneAskedFor) {
    Play(100);
    const Json a = Export("a.json");
    Play(200);  // a run on a save that exists: as it starts, the day's backup keeps save a
    const Json b = Export("b.json");
    Play(300);  // the same day: no second daily backup
    const Json c = Export("c.json");
    // Without different balances, a restore of the wrong backup could pass the checks below.
    ASSERT_NE(a["documents"]["currencies"], b["documents"]["currencies"]);
    ASSERT_NE(b["documents"]["currencies"], c["documents"]["currencies"]);

    // Importing b keeps c as backup 1; a is backup 2.
    Ran ran = Apiary("--import-save " + (folder / "b.json").string());
    ASSERT_EQ(ran.rc, 0) << ran.err;
    EXPECT_NE(ran.out.find("The save it replaces is backup 1: " + store.string() + ".backup-"),
              std::string::npos)
        << ran.out;
    ran = Apiary("--list-backups");
    ASSERT_EQ(ran.rc, 0) << ran.err;
    EXPECT_TRUE(ran.out.starts_with("Backups of " + store.string() + ", newest first:\n  1  ")) << ran.out;
    EXPECT_NE(ran.out.find("\n  2  "), std::string::npos) << ran.out;
    // Exactly two: the day's backup of a and the one the import made of c. The exports in between
    // add none.
    EXPECT_EQ(ran.out.find("\n  3  "), std::string::npos) << ran.out;

    // The list is c, a. Restoring 2 reads a, then backs up b, which gives b, c, a; reading after
    // the backup would have found c at 2.
    ran = Apiary("--restore-backup 2");
    ASSERT_EQ(ran.rc, 0) << ran.err;
    EXPECT_EQ(Export("now.json")["documents"], a["documents"]);
    // b, replaced by the restore, is backup 1 now, so c is backup 2.
    ran = Apiary("--restore-backup 2");
    ASSERT_EQ(ran.rc, 0) << ran.err;
    EXPECT_EQ(Export("now.json")["documents"], c["documents"]);
    // a, replaced now, is backup 1, so b is backup 2.
    ran = Apiary("--restore-backup 2");
    ASSERT_EQ(ran.rc, 0) << ran.err;
    EXPECT_EQ(Export("now.json")["documents"], b["documents"]);
    // One daily backup, one import and three restores come to five.
    EXPECT_EQ(Apiary("--list-backups").out.find("\n  6  "), std::string::npos);  // five kept at most

    const std::string before = Read(store);
    // A number past the end of the list is refused by Restore with 1, while 0 gives 2, a code
    // Restore never returns: it is turned down before the command runs.
    ran = Apiary("--restore-backup 9");
    EXPECT_EQ(ran.rc, 1);
    EXPECT_NE(ran.err.find("there is no backup 9 of " + store.string()), std::string::npos) << ran.err;
    EXPECT_EQ(Read(store), before);
    EXPECT_EQ(Apiary("--restore-backup 0").rc, 2);
}

}  // namespace
