// The local services' sinks: one JSON line per call, appended beside the save, or kept in memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/analytics/LocalAnalyticsService.h"
#include "engine/analytics/LocalSocialService.h"
#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/testing/TempFolder.h"

namespace {

using Engine::Json;

// Sets the clock to a known second so that the expected lines can be compared whole, and releases
// it after each test so that the set time does not reach the next one.
class LocalServices : public ::testing::Test {
protected:
    LocalServices() { Engine::UnixClock::Set(1'700'000'000); }
    ~LocalServices() override { Engine::UnixClock::Release(); }

    Engine::Testing::TempFolder temp{"apiary-local-services"};
    Engine::LogCapture log;
};

// The inner scope destroys the first two services, which closes their files, before a second
// social service opens the same file. Two lines from the first run and one from the second make
// the three expected below.
TEST_F(LocalServices, EveryCallIsOneLineAppendedToItsFileAcrossRuns) {
    {
        Engine::LocalSocialService social(temp.path());
        bool completed = false;
        // The callback runs before Initialize returns, so the flag can be checked without waiting.
        social.Initialize([&] { completed = true; });
        EXPECT_TRUE(completed);
        EXPECT_TRUE(social.IsInitialized());
        social.ActivateApp();
        Engine::LocalAnalyticsService analytics(temp.path());
        analytics.Initialize();
        analytics.AddProgressionEvent(Engine::AnalyticsProgressionStatus::Complete, "zone3:unlocked");
    }
    // Moves the clock from 1700000000 to 1700000060, so the time of the third social line shows
    // that the later run wrote it.
    Engine::UnixClock::Advance(60);
    Engine::LocalSocialService again(temp.path());  // a later run adds to what the first wrote
    again.LogAppEvent("fb_mobile_rate", 1.0, {{"stars", "5"}});
    // Being initialised is a flag of the object and is not read back from the file; logging an
    // event does not need it.
    EXPECT_FALSE(again.IsInitialized());

    EXPECT_EQ(
        Engine::ReadJsonLines(temp.path() / "social-events.jsonl"),
        (std::vector<Json>{
            Json::parse(
                R"({"time":1700000000,"call":"initialize","eventName":"","valueToSum":0.0,"parameters":{}})"),
            Json::parse(
                R"({"time":1700000000,"call":"activateApp","eventName":"fb_mobile_activate_app","valueToSum":0.0,"parameters":{}})"),
            Json::parse(
                R"({"time":1700000060,"call":"logAppEvent","eventName":"fb_mobile_rate","valueToSum":1.0,"parameters":{"stars":"5"}})")}));
    EXPECT_EQ(
        Engine::ReadJsonLines(temp.path() / "analytics-events.jsonl"),
        (std::vector<Json>{
            Json::parse(
                R"({"time":1700000000,"call":"initialize","status":0,"statusName":"","progression":""})"),
            Json::parse(
                R"({"time":1700000000,"call":"progression","status":2,"statusName":"Complete","progression":"zone3:unlocked"})")}));
    EXPECT_TRUE(again.file().memoryLines().empty());
}

TEST_F(LocalServices, WithoutAFolderTheLinesStayInMemory) {
    Engine::LocalAnalyticsService analytics(std::nullopt);
    analytics.AddProgressionEvent(Engine::AnalyticsProgressionStatus::Start, "a");
    analytics.AddProgressionEvent(Engine::AnalyticsProgressionStatus::Fail, "b");
    EXPECT_FALSE(analytics.file().path().has_value());
    // An ASSERT, because the next line reads element 1 and must not run on a shorter list.
    ASSERT_EQ(analytics.file().memoryLines().size(), 2u);
    EXPECT_EQ(Json::parse(analytics.file().memoryLines()[1])["statusName"], "Fail");
}

// Opening a file does not create its folder, so the first two appends fail and the third, after
// the folder is made, succeeds.
TEST_F(LocalServices, AFileThatCannotBeWrittenIsReportedOnceAndWrittenWhenItCanBeAgain) {
    const std::filesystem::path folder = temp.path() / "not-yet";
    Engine::LocalSocialService social(folder);
    social.ActivateApp();
    social.ActivateApp();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
    std::filesystem::create_directory(folder);
    social.ActivateApp();
    // Only the third call's line is there: the two that failed are not kept for later.
    EXPECT_EQ(Engine::ReadJsonLines(folder / "social-events.jsonl").size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "again"));
}

}  // namespace
