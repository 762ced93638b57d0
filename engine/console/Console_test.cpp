/*
 * Drives the console mostly as a client would: a line of JSON goes in and the answer is compared
 * as text. ConsoleTest supplies a world, a log capture and commands that last for one test,
 * because the registry is shared by the whole process. In the tables, expected answers are parsed
 * and dumped again before comparison, so the spelling of a number may differ but the order of
 * members counts. The frame time check and the line helpers are called directly.
 */
#include "engine/console/Console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Shows both ways to leave an argument out: a missing count stays empty for the handler to notice,
// while a missing word keeps its default.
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
    // The registry outlives the fixture, so a name left behind would make a later registration of
    // it fail.
    ~ConsoleTest() override {
        for (const auto& name : registered_) Console::Unregister(name);
    }
    // A failed ASSERT_TRUE returns from Add before the name is recorded, so the destructor does
    // not remove a command that this test failed to register.
    void Add(const std::string& name, ConsoleHandler handler) {
        ASSERT_TRUE(Console::Register(name, "help of " + name, std::move(handler)));
        registered_.push_back(name);
    }
    std::string Run(std::string_view line) { return Console::ToLine(Console::ExecuteLine(line, world)); }

    // Lets a test look for the errors that Register logs.
    LogCapture log;
    World world;

private:
    std::vector<std::string> registered_;
};

TEST_F(ConsoleTest, HandlersAnswerThroughTheRegistry) {
    Add("test.echo", [](const Json& args, World&) {
        const auto a = Console::ReadArgs<EchoArgs>(args);
        // ReadArgs accepts a missing count, so this refusal is the handler's own and travels to
        // the answer as a ConsoleError.
        if (!a.count)
            throw ConsoleError("echo needs a count");
        return Json{{"word", a.word}, {"count", *a.count}};
    });
    // A bare number, to be wrapped under "result".
    Add("test.frame", [](const Json&, World& w) { return Json(w.time().frameCount); });
    Add("test.nothing", [](const Json&, World&) { return Json(); });
    Add("test.own", [](const Json&, World&) { return Console::Fail("refused"); });
    // Carries its own "ok", so the false must survive and x must stay beside it.
    Add("test.ok", [](const Json&, World&) { return Json{{"ok", false}, {"x", 1}}; });
    // One step brings frameCount to 1, the result expected from test.frame.
    world.Step(0.1f);

    struct Case {
        const char* line;
        const char* answer;
    };
    // 1e20 is a whole number, so it passes the fraction check and fails on the range of an int.
    // The word "two" is not a number at all; ExactNumbers skips it and the record's reader reports
    // it. The unknown member "extra" is ignored.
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

// Covers the kinds of member that ExactNumbers tells apart: signed and unsigned integers, with and
// without std::optional, a float, and a double, which it does not check.
struct NumberArgs {
    std::optional<std::int64_t> frames;
    std::int32_t id = 0;
    std::optional<std::uint8_t> small;
    std::optional<float> x;
    double any = 0;
    template <class V>
    void Visit(V& v) {
        v("frames", frames);
        v("id", id);
        v("small", small);
        v("x", x);
        v("any", any);
    }
};

// A command's numbers are taken exactly: a whole number written as a float reads, a fraction or a number
// beyond the member's type is an error that names the member, before anything is converted.
TEST_F(ConsoleTest, ArgumentNumbersAreReadExactly) {
    Add("test.numbers", [](const Json& args, World&) {
        const auto a = Console::ReadArgs<NumberArgs>(args);
        return Json{{"frames", a.frames.value_or(-1)}, {"id", a.id}, {"x", a.x.value_or(0)}, {"any", a.any}};
    });
    struct Case {
        const char* line;
        const char* answer;
    };
    // The 64-bit range runs from -2^63 up to but not including 2^63, so -9223372036854775808.0 is
    // read and 9223372036854775808.0 is refused. Written without a fraction, that last number is
    // parsed as an integer, which ExactNumbers leaves to the reader; the wording must match all
    // the same. -0.5 fails as a fraction before its range matters, and 256.0 is the first value
    // too large for 8 unsigned bits. The x in the first case is the largest float, which must
    // still pass.
    const std::vector<Case> cases = {
        {R"({"cmd":"test.numbers","frames":3.0,"id":-2147483648.0,"x":3.4028234663852886e38,"any":1e300})",
         R"({"ok":true,"frames":3,"id":-2147483648,"x":3.4028234663852886e38,"any":1e300})"},
        {R"({"cmd":"test.numbers","frames":-9223372036854775808.0})",
         R"({"ok":true,"frames":-9223372036854775808,"id":0,"x":0.0,"any":0.0})"},
        {R"({"cmd":"test.numbers","frames":1.5})",
         R"({"ok":false,"error":"\"frames\": expected an integer, found number 1.5"})"},
        {R"({"cmd":"test.numbers","frames":9223372036854775808.0})",
         R"({"ok":false,"error":"\"frames\": expected an integer in range, found number 9.223372036854776e+18"})"},
        {R"({"cmd":"test.numbers","frames":9223372036854775808})",
         R"({"ok":false,"error":"\"frames\": expected an integer in range, found number 9223372036854775808"})"},
        {R"({"cmd":"test.numbers","id":2147483648.0})",
         R"({"ok":false,"error":"\"id\": expected an integer in range, found number 2147483648.0"})"},
        {R"({"cmd":"test.numbers","id":-0.5})",
         R"({"ok":false,"error":"\"id\": expected an integer, found number -0.5"})"},
        {R"({"cmd":"test.numbers","small":256.0})",
         R"({"ok":false,"error":"\"small\": expected an integer in range, found number 256.0"})"},
        {R"({"cmd":"test.numbers","small":-1.0})",
         R"({"ok":false,"error":"\"small\": expected an integer in range, found number -1.0"})"},
        {R"({"cmd":"test.numbers","x":1e39})",
         R"({"ok":false,"error":"\"x\": expected a number within the range of a float, found number 1e+39"})"},
        {R"({"cmd":"test.numbers","x":-1e39})",
         R"({"ok":false,"error":"\"x\": expected a number within the range of a float, found number -1e+39"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.line), Json::parse(c.answer).dump()) << c.line;
}

// Texts a client sent come back whole in error answers, a NUL byte and what follows it included.
TEST_F(ConsoleTest, ErrorMessagesKeepEveryByte) {
    // A message cut at the NUL byte would lose the x and the closing quote.
    Add("test.find", [](const Json& args, World&) -> Json {
        throw ConsoleError("no object at \"" + args.at("path").get<std::string>() + "\"");
    });
    EXPECT_EQ(Run(R"({"cmd":"test.find","path":"/Main\u0000x"})"),
              R"({"ok":false,"error":"no object at \"/Main\u0000x\""})");
    // Here Execute builds the message itself from the unknown name, with no ConsoleError involved.
    EXPECT_EQ(Run(R"({"cmd":"no\u0000such"})"),
              R"({"ok":false,"error":"unknown command \"no\u0000such\"; \"help\" lists the commands"})");
}

TEST(ConsoleFrameTime, AboveZeroAndAtMostTheLongestFrame) {
    // The limit itself is allowed, and an accepted value is returned unchanged.
    EXPECT_EQ(Console::CheckFrameTime(World::kMaxDeltaTime), World::kMaxDeltaTime);
    EXPECT_EQ(Console::CheckFrameTime(0.25), 0.25);
    // The values fail for different reasons: 0 and -1 are not above 0, 1e-50 is above 0 as a
    // double but becomes 0 as a float, 60.000001 and the larger ones pass the limit, and NaN fails
    // each comparison.
    for (const double bad :
         {0.0, -1.0, 1e-50, 60.000001, 600000.0, 1e300, std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        // Catching by hand gives access to the message; EXPECT_THROW would check the type alone.
        try {
            Console::CheckFrameTime(bad, "dt");
            ADD_FAILURE() << bad << " was taken";
        } catch (const ConsoleError& e) {
            EXPECT_EQ(e.message(), "\"dt\" must be a frame time in seconds, above 0 and at most 60") << bad;
        }
    }
}

TEST_F(ConsoleTest, MalformedCommandsAreAnsweredNeverThrown) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Columns count from 1: {"cmd":"step"} takes 14 characters and a space, so the second object
    // starts at column 16, and the cut-off {"cmd": ends after 7, so the error is at column 8. The
    // byte 0xff cannot occur in UTF-8 and comes back as U+FFFD. The long run of brackets must hit
    // the nesting limit and be answered like other bad input, and 1e400 is too large for a double.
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
        // The line is cut to 40 characters so that a failure does not print 100000 brackets.
        EXPECT_EQ(answer["ok"], false) << c.line.substr(0, 40);
        if (!c.error.empty()) {
            EXPECT_EQ(answer["error"], c.error) << c.line.substr(0, 40);
        }
    }
}

TEST_F(ConsoleTest, FailingHandlersBecomeErrorAnswers) {
    // The three handlers reach different catch branches in Execute: a standard exception, one
    // thrown by the JSON library for a missing key or wrong type, and an int, which has no text to
    // quote.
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
    // The second handler would answer 2, so the 1 expected below proves that the first one still
    // runs.
    EXPECT_FALSE(Console::Register("test.once", "again", [](const Json&, World&) {
        return Json{{"which", 2}};
    }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"test.once\" is registered twice"));
    EXPECT_EQ(Run(R"({"cmd":"test.once"})"), R"({"ok":true,"which":1})");
    EXPECT_EQ(Console::Find("test.once")->help, "help of test.once");
    EXPECT_FALSE(Console::Register("", "no name", [](const Json&, World&) { return Json(); }));
    // A null pointer makes an empty std::function, which Register refuses, leaving no entry to
    // find.
    EXPECT_FALSE(Console::Register("test.nohandler", "no handler", nullptr));
    EXPECT_EQ(Console::Find("test.nohandler"), nullptr);

    // The fixture's destructor will unregister this name once more, which then has no effect.
    EXPECT_TRUE(Console::Unregister("test.once"));
    EXPECT_FALSE(Console::Unregister("test.once"));
    EXPECT_EQ(Run(R"({"cmd":"test.once"})"),
              R"({"ok":false,"error":"unknown command \"test.once\"; \"help\" lists the commands"})");
}

TEST_F(ConsoleTest, AHandlerMayRemoveItselfWhileItRuns) {
    // Unregistering destroys the stored handler and its captured string in the middle of the call.
    // Reading the string afterwards works because Execute runs a copy of the handler.
    std::string captured = "still here";
    // Registered without Add, as the command takes itself away.
    ASSERT_TRUE(Console::Register("test.once-only", "", [captured](const Json&, World&) {
        Console::Unregister("test.once-only");
        return Json{{"said", captured}};
    }));
    EXPECT_EQ(Run(R"({"cmd":"test.once-only"})"), R"({"ok":true,"said":"still here"})");
    EXPECT_EQ(Console::Find("test.once-only"), nullptr);
}

TEST_F(ConsoleTest, CommandsAreListedByName) {
    // Added in reverse, so a list in order of registration would fail the check.
    Add("test.b", [](const Json&, World&) { return Json(); });
    Add("test.a", [](const Json&, World&) { return Json(); });
    std::vector<std::string> names;
    for (const auto& c : Console::Commands()) names.push_back(c.name);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Other commands may be registered in the same program, so the test looks for the name without
    // expecting an exact list.
    EXPECT_NE(std::find(names.begin(), names.end(), "test.a"), names.end());
}

TEST(ConsoleLine, BlankLinesAndAnswersThatAreNotText) {
    // An empty line counts as blank, as does one holding nothing but spaces, tabs and line ends.
    EXPECT_TRUE(Console::IsBlank(""));
    EXPECT_TRUE(Console::IsBlank(" \t\r"));
    EXPECT_FALSE(Console::IsBlank(" {}"));
    // A log line or name with bytes that are not UTF-8 still makes a valid answer line.
    const std::string line = Console::ToLine(Json{{"ok", true}, {"message", "bad \xc3 byte"}});
    // 0xC3 opens a two-byte sequence, but the space after it cannot continue one. That single byte
    // becomes U+FFFD, whose UTF-8 form is EF BF BD, and the space is kept.
    EXPECT_EQ(line, "{\"ok\":true,\"message\":\"bad \xEF\xBF\xBD byte\"}");
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace Engine
