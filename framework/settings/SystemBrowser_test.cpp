/*
 * Covers the address check, the hand-over to the opener and the real process launch separately.
 * Open() is tested with launchers that only record or fail, so no browser starts; Launch() is
 * tested with real programs.
 */
#include "framework/settings/SystemBrowser.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Modules::Framework::Settings {
namespace {

TEST(SystemBrowserTest, OnlyWebAddressesWithAHostCount) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/terms?lang=en#top", true},
        {"HTTPS://Example.com/Privacy", true},
        {"https://example.com/a;b&c=$(reboot)|`id`", true},  // odd, but harmless without a shell
        {"", false},
        {"example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nsecond", false},
        {"https://example.com/\x7f", false},
        {"https:example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemBrowser::IsWebAddress(c.url), c.web) << c.url;
}

TEST(SystemBrowserTest, HandsTheOpenerTheAddressAsOneArgumentAndRefusesTheRest) {
    Engine::LogCapture log;
    std::vector<std::vector<std::string>> launched;
    const SystemBrowser browser([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    const std::string url = "https://example.com/terms?a=1&b=2;echo hi";  // the space would split: refused
    EXPECT_FALSE(browser.Open(url));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Not a web address, not opened: " + url));

    // Has shell characters but no space, so it passes the check and must arrive unchanged as the
    // second element.
    const std::string shellish = "https://example.com/terms?a=1&b=2;echo$IFS'hi'|cat";
    EXPECT_TRUE(browser.Open(shellish));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", shellish}));

    const SystemBrowser failing([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(failing.Open("https://example.com"));  // a launcher that fails is not reported as opened
}

TEST(SystemBrowserTest, LaunchStartsAProgramWithoutAShellAndReportsOneThatCannotStart) {
    Engine::LogCapture log;
    // The result tells only that the program started; its exit status is not looked at.
    EXPECT_TRUE(SystemBrowser::Launch({"true", "https://example.com/;false"}));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Could not start"));

    // Here exec fails in the grandchild, whose errno comes back through the pipe and is logged as
    // the warning.
    EXPECT_FALSE(SystemBrowser::Launch({"apiary-no-such-opener", "https://example.com"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Could not start apiary-no-such-opener"));
    // Through a shell this would be a command line; here it is one program name that does not exist.
    EXPECT_FALSE(SystemBrowser::Launch({"true; true"}));
    // An empty list is turned down before any process is forked.
    EXPECT_FALSE(SystemBrowser::Launch({}));
}

}  // namespace
}  // namespace Modules::Framework::Settings
