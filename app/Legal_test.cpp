// The legal step of the real program on a store of its own: a fresh store asks, a tap on the accept button
// answers, and the answer and the reminders live on across starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/testing/ConsoleRun.h"
#include "engine/data/Json.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Json;

std::vector<std::int32_t> PendingIds(const Json& reminders) {
    std::vector<std::int32_t> ids;
    for (const Json& n : reminders.at("pending")) ids.push_back(n.at("id").get<std::int32_t>());
    return ids;
}

TEST(LegalRun, AFreshStoreAsksATapAcceptsAndTheNextStartGoesOnWithOneSetOfReminders) {
    Engine::Testing::TempFolder temp{"apiary-legal"};
    const fs::path store = temp.path() / "prefs.sqlite";
    const std::string clock = R"({"cmd":"clock","set":1700000000})";

    // The first start waits on the legal screen, the clock running; nothing is drawn or earned there.
    const auto first = AppTesting::RunConsole(
        temp.path(), store,
        {clock, R"({"cmd":"step","frames":30})", R"({"cmd":"legal"})", R"({"cmd":"step","seconds":3})",
         R"({"cmd":"missions"})", R"({"cmd":"balances"})", R"({"cmd":"reminders"})",
         AppTesting::TapCommand("/LegalPopup/Wrapper/ButtonAccept"), R"({"cmd":"step","seconds":1})",
         R"({"cmd":"legal"})", R"({"cmd":"missions"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(first.size(), 12u);
    const Json& asked = first[2];
    EXPECT_EQ(asked.at("mode"), "legal");
    EXPECT_TRUE(asked.at("screenShown").get<bool>());
    EXPECT_FALSE(asked.at("termsOfService").get<bool>());
    EXPECT_EQ(asked.at("acceptButton"), "/LegalPopup/Wrapper/ButtonAccept");
    EXPECT_TRUE(first[4].at("missions").empty()) << first[4].dump();
    // The reminders are renewed on every start, consent or not: the game was started.
    const auto reminders = PendingIds(first[6]);
    ASSERT_FALSE(reminders.empty()) << first[6].dump();
    EXPECT_EQ(first[6].at("loginNotificationIds").get<std::vector<std::int32_t>>(), reminders);
    EXPECT_EQ(first[7].at("hit").get<std::string>().rfind("/LegalPopup/Wrapper/ButtonAccept", 0), 0u)
        << first[7].dump();
    const Json& accepted = first[9];
    EXPECT_TRUE(accepted.at("termsOfService").get<bool>());
    EXPECT_TRUE(accepted.at("privacy").get<bool>());
    EXPECT_FALSE(accepted.at("screenShown").get<bool>());
    EXPECT_TRUE(accepted.at("popup").is_null());
    EXPECT_EQ(accepted.at("mode"), "workerzone");
    EXPECT_FALSE(first[10].at("missions").empty()) << "the game runs once accepted";

    // The next start, the same day: no question, the previous reminders replaced by one new set, listed in
    // the file beside the save.
    const auto second = AppTesting::RunConsole(temp.path(), store,
                                               {clock, R"({"cmd":"step","frames":30})", R"({"cmd":"legal"})",
                                                R"({"cmd":"reminders"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second[2].at("mode"), "workerzone");
    EXPECT_FALSE(second[2].at("screenShown").get<bool>());
    EXPECT_TRUE(second[2].at("popup").is_null());
    const auto renewed = PendingIds(second[3]);
    EXPECT_EQ(renewed.size(), reminders.size());
    for (const std::int32_t id : reminders)
        EXPECT_EQ(std::count(renewed.begin(), renewed.end(), id), 0) << id << " was not cancelled";
    EXPECT_EQ(second[3].at("file"), (temp.path() / "notifications.json").string());
    std::ifstream file(temp.path() / "notifications.json");
    const Json listed = Json::parse(file, nullptr, false);
    ASSERT_TRUE(listed.is_object());
    EXPECT_EQ(listed.at("notifications").size(), renewed.size());
}

}  // namespace
