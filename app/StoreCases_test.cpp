// The store cases of the real program that a player meets: a document holding a number beyond a double,
// a healthy store that cannot be written, and --store naming a folder. None of them may cost the save.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

class StoreCasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saves = folder / "saves";
        fs::create_directory(saves);
        store = saves / "prefs.sqlite";
    }

    // The built program on `store` (through `wrap`, a shell prefix that may run it elsewhere), `input` on its
    // standard input; the exit code, with standard error in `err`.
    int Apiary(const std::string& args, const std::string& input, const std::string& wrap = {}) {
        const fs::path in = folder / "in.txt";
        std::ofstream(in, std::ios::binary | std::ios::trunc) << input;
        const std::string program = std::string(APIARY_BINARY_DIR) + "/app/apiary";
        const std::string run = "APIARY_LOG= '" + program + "' --store '" + store.string() + "' " + args +
                                " <'" + in.string() + "' >'" + (folder / "out.txt").string() + "' 2>'" +
                                (folder / "err.txt").string() + "'";
        const std::string command = wrap.empty() ? run : wrap + " \"" + run + "\"";
        const int status = std::system(command.c_str());
        err = Read(folder / "err.txt");
        out = Read(folder / "out.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A little play that leaves a save of its own: 30 pollen and a grant of honey.
    void Play() {
        ASSERT_EQ(Apiary("--console",
                         "{\"cmd\":\"step\",\"seconds\":1}\n"
                         "{\"cmd\":\"grant\",\"resource\":1,\"amount\":30}\n"
                         "{\"cmd\":\"grant\",\"currency\":1,\"amount\":400}\n"
                         "{\"cmd\":\"quit\"}\n"),
                  0)
            << err;
    }
    Engine::PreferenceStore::Entries Entries() {
        std::string error;
        auto entries = Engine::SqlitePreferenceStore::ReadFile(store, error);
        EXPECT_TRUE(entries) << error;
        return entries ? *entries : Engine::PreferenceStore::Entries{};
    }

    Engine::Testing::TempFolder temp{"apiary-storecases"};
    const fs::path folder = temp.path();
    fs::path saves, store;
    std::string out, err;
};

TEST_F(StoreCasesTest, NoCaseCostsTheSave) {
    Play();
    const auto played = Entries();
    ASSERT_EQ(std::get<std::string>(played.at("resources")), R"({"items":[{"resourceId":1,"amount":30},)"
                                                             R"({"resourceId":2,"amount":0}]})");

    // 1e400 in one document: that document is kept aside and starts fresh; the rest survives the run and a
    // restart.
    {
        Engine::SqlitePreferenceStore file(store);
        file.SetString("currencies", R"({"items":[{"currencyId":1,"amount":1e400}]})");
        ASSERT_TRUE(file.Flush());
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the run that meets 1e400" : "a restart");
        ASSERT_EQ(Apiary("--headless --seconds 1", ""), 0) << err;
        const auto after = Entries();
        EXPECT_EQ(after.at("resources"), played.at("resources"));
        EXPECT_EQ(after.at("workerzones"), played.at("workerzones"));
        EXPECT_EQ(after.at("zones"), played.at("zones"));
        int kept = 0;
        for (const auto& [key, value] : after) {
            if (key.rfind("currencies.broken-", 0) == 0) {
                ++kept;
                EXPECT_EQ(std::get<std::string>(value), R"({"items":[{"currencyId":1,"amount":1e400}]})");
            }
        }
        EXPECT_EQ(kept, 1);
    }

    // --store naming a folder: refused, and the folder is left as it was.
    const fs::path savesFile = store;
    store = saves;
    EXPECT_EQ(Apiary("--headless --frames 1", ""), 2);
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
    store = savesFile;
    EXPECT_TRUE(fs::is_regular_file(store));

    // A healthy store that cannot be written. chmod does not stop root, so the folder is made read-only
    // through a read-only bind mount in a mount namespace of its own, which stops every user alike.
    const std::string before = Read(store);
    const std::set<std::string> names = Names(saves);
    const std::string readOnly = "unshare -rm sh -c 'mount --bind " + saves.string() + " " + saves.string() +
                                 " && mount -o remount,bind,ro " + saves.string() + " " + saves.string() +
                                 " && exec sh -c \"$0\"'";
    if (std::system(("unshare -rm true 2>/dev/null")) != 0)
        GTEST_SKIP() << "no user and mount namespaces here: the read-only store case cannot run";
    ASSERT_EQ(Apiary("--console",
                     "{\"cmd\":\"step\",\"seconds\":2}\n"
                     "{\"cmd\":\"balances\"}\n"
                     "{\"cmd\":\"state.save\"}\n"
                     "{\"cmd\":\"quit\"}\n",
                     readOnly),
              0)
        << err;
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
    EXPECT_NE(err.find("progress cannot be saved"), std::string::npos) << err;
    EXPECT_NE(out.find(R"({"resourceId":1,"name":"resource_pollen","amount":30})"), std::string::npos)
        << "the game plays on the real save: " << out;
    EXPECT_NE(out.find(R"({"ok":true,"saved":false})"), std::string::npos) << out;
    EXPECT_EQ(Names(saves), names);  // nothing renamed, nothing added
    EXPECT_EQ(Read(store), before);
    EXPECT_EQ(Entries().at("resources"), played.at("resources"));
}

}  // namespace
