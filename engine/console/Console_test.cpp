#include "engine/console/Console.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct EchoArgs {
    std::optional<int> count;
    std::string word = "bee";
    template <class V>
    void Visit(V& v) {
        v("count", count);
        v("word", word);
    }
};

// Registers commands for one test and takes them away again.
class ConsoleTest : public ::testing::Test {
protected:
    ~ConsoleTest() override {
        for (const auto& name : registered_) Console::Unregister(name);
    }
    void Add(const std::string& name, ConsoleHandler handler) {
        ASSERT_TRUE(Console::Register(name, "help of " + name, std::move(handler)));
        registered_.push_back(name);
    }
    std::string Run(std::string_view line) { return Console::ToLine(Console::ExecuteLine(line, world)); }

    LogCapture log;
    World world;

private:
    std::vector<std::string> registered_;
};

TEST_F(ConsoleTest, HandlersAnswerThroughTheRegistry) {
    Add("test.echo", [](const Json& args, World&) {
        const auto a = Console::ReadArgs<EchoArgs>(args);
        if (!a.count)
            throw ConsoleError("echo needs a count");
        return Json{{"word", a.word}, {"count", *a.count}};
    });
    Add("test.frame", [](const Json&, World& w) { return Json(w.time().frameCount); });
    Add("test.nothing", [](const Json&, World&) { return Json(); });
    Add("test.own", [](const Json&, World&) { return Console::Fail("refused"); });
    Add("test.ok", [](const Json&, World&) { return Json{{"ok", false}, {"x", 1}}; });
    world.Step(0.1f);

    struct Case {
        const char* line;
        const char* answer;
    };
    const std::vector<Case> cases = {
        {R"({"cmd":"test.echo","count":2})", R"({"ok":true,"word":"bee","count":2})"},
        {R"({"cmd":"test.echo","count":2,"word":"wasp","extra":[1]})",
         R"({"ok":true,"word":"wasp","count":2})"},
        {R"({"cmd":"test.echo"})", R"({"ok":false,"error":"echo needs a count"})"},
        {R"({"cmd":"test.echo","count":"two"})",
         R"({"ok":false,"error":"\"count\": expected an integer, found string \"two\""})"},
        {R"({"cmd":"test.echo","count":1e20})",
         R"({"ok":false,"error":"\"count\": expected an integer in range, found number 1e+20"})"},
        {R"({"cmd":"test.frame"})", R"({"ok":true,"result":1})"},
        {R"({"cmd":"test.nothing"})", R"({"ok":true})"},
        {R"({"cmd":"test.own"})", R"({"ok":false,"error":"refused"})"},
        {R"({"cmd":"test.ok"})", R"({"ok":false,"x":1})"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.line), Json::parse(c.answer).dump()) << c.line;
}

TEST_F(ConsoleTest, MalformedCommandsAreAnsweredNeverThrown) {
    struct Case {
        std::string line;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"[1, 2]", "a command is a JSON object such as {\"cmd\":\"help\"}"},
        {"\"help\"", "a command is a JSON object such as {\"cmd\":\"help\"}"},
        {R"({"frames":1})", "the command has no \"cmd\" member"},
        {R"({"cmd":3})", "\"cmd\" must be a string, found number 3"},
        {R"({"cmd":"test.nosuch"})", "unknown command \"test.nosuch\"; \"help\" lists the commands"},
        {R"({"cmd":"step"} {"cmd":"quit"})",
         "bad JSON: parse error at line 1, column 16: syntax error while parsing value - unexpected '{'; "
         "expected end of input"},
        {"{\"cmd\":",
         "bad JSON: parse error at line 1, column 8: syntax error while parsing value - unexpected "
         "end of input; expected '[', '{', or a literal"},
        {"\xff",
         "bad JSON: parse error at line 1, column 1: syntax error while parsing value - invalid "
         "literal; last read: '\xEF\xBF\xBD'"},
        {std::string(100000, '['), "bad JSON: arrays and objects nest deeper than 256 levels"},
        {R"({"cmd":"help","x":1e400})", "bad JSON: number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        const Json answer = Console::ExecuteLine(c.line, world);
        EXPECT_EQ(answer["ok"], false) << c.line.substr(0, 40);
        if (!c.error.empty()) {
            EXPECT_EQ(answer["error"], c.error) << c.line.substr(0, 40);
        }
    }
}

TEST_F(ConsoleTest, FailingHandlersBecomeErrorAnswers) {
    Add("test.throws", [](const Json&, World&) -> Json { throw std::runtime_error("hive on fire"); });
    Add("test.at", [](const Json& args, World&) { return Json{{"n", args.at("n").get<int>() + 1}}; });
    Add("test.odd", [](const Json&, World&) -> Json { throw 42; });
    EXPECT_EQ(Run(R"({"cmd":"test.throws"})"), R"({"ok":false,"error":"test.throws failed: hive on fire"})");
    EXPECT_EQ(Run(R"({"cmd":"test.at","n":1})"), R"({"ok":true,"n":2})");
    EXPECT_EQ(Run(R"({"cmd":"test.at"})"), R"({"ok":false,"error":"test.at: key 'n' not found"})");
    EXPECT_EQ(Run(R"({"cmd":"test.at","n":"one"})"),
              R"({"ok":false,"error":"test.at: type must be number, but is string"})");
    EXPECT_EQ(Run(R"({"cmd":"test.odd"})"), R"({"ok":false,"error":"test.odd failed"})");
}

TEST_F(ConsoleTest, ANameIsRegisteredOnceAndTheFirstStays) {
    Add("test.once", [](const Json&, World&) { return Json{{"which", 1}}; });
    EXPECT_FALSE(Console::Register("test.once", "again", [](const Json&, World&) {
        return Json{{"which", 2}};
    }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"test.once\" is registered twice"));
    EXPECT_EQ(Run(R"({"cmd":"test.once"})"), R"({"ok":true,"which":1})");
    EXPECT_EQ(Console::Find("test.once")->help, "help of test.once");
    EXPECT_FALSE(Console::Register("", "no name", [](const Json&, World&) { return Json(); }));
    EXPECT_FALSE(Console::Register("test.nohandler", "no handler", nullptr));
    EXPECT_EQ(Console::Find("test.nohandler"), nullptr);

    EXPECT_TRUE(Console::Unregister("test.once"));
    EXPECT_FALSE(Console::Unregister("test.once"));
    EXPECT_EQ(Run(R"({"cmd":"test.once"})"),
              R"({"ok":false,"error":"unknown command \"test.once\"; \"help\" lists the commands"})");
}

TEST_F(ConsoleTest, AHandlerMayRemoveItselfWhileItRuns) {
    std::string captured = "still here";
    ASSERT_TRUE(Console::Register("test.once-only", "", [captured](const Json&, World&) {
        Console::Unregister("test.once-only");
        return Json{{"said", captured}};
    }));
    EXPECT_EQ(Run(R"({"cmd":"test.once-only"})"), R"({"ok":true,"said":"still here"})");
    EXPECT_EQ(Console::Find("test.once-only"), nullptr);
}

TEST_F(ConsoleTest, CommandsAreListedByName) {
    Add("test.b", [](const Json&, World&) { return Json(); });
    Add("test.a", [](const Json&, World&) { return Json(); });
    std::vector<std::string> names;
    for (const auto& c : Console::Commands()) names.push_back(c.name);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "test.a"), names.end());
}

TEST(ConsoleLine, BlankLinesAndAnswersThatAreNotText) {
    EXPECT_TRUE(Console::IsBlank(""));
    EXPECT_TRUE(Console::IsBlank(" \t\r"));
    EXPECT_FALSE(Console::IsBlank(" {}"));
    // A log line or name with bytes that are not UTF-8 still makes a valid answer line.
    const std::string line = Console::ToLine(Json{{"ok", true}, {"message", "bad \xc3 byte"}});
    EXPECT_EQ(line, "{\"ok\":true,\"message\":\"bad \xEF\xBF\xBD byte\"}");
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace Engine
