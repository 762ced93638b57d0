/*
 * Plays console commands as JSON lines against a small world and compares whole answers, error
 * texts included, so a change in wording or in a field's name shows up here. The fixture builds a
 * tree of three objects, one of them inactive, with a frame time that makes the expected times
 * exact. Exchanges in a test share one world and run in order, so later answers depend on the
 * frames, clock and pauses left by earlier ones. The Unix clock outlives the world, and the
 * fixture's destructor puts it back for the next test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/ConsoleSession.h"
#include "app/DemoCounter.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Console;
using Engine::Json;

// Not registered: the console still names it and shows no fields.
class Unlisted : public Engine::Component {};

// Counts the application notifications it receives.
class Listener : public Engine::Component {
public:
    int pauses = 0;
    int resumes = 0;
    int quits = 0;
    // The conditional picks the counter itself and not a copy of its value, so the increment
    // reaches the member.
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    void OnApplicationQuit() override { ++quits; }
};

// One command line and the answer it must get, both as JSON text.
struct Exchange {
    const char* command;
    const char* answer;
};

// The tree is Main, then Hive, then Bees. Main carries the Listener, Hive a running counter and an
// unregistered component, and Bees a counter that stands still because its object is inactive.
class ConsoleCommandsTest : public ::testing::Test {
protected:
    ConsoleCommandsTest() {
        world.System<ConsoleSession>().deltaTime = 0.25f;  // exact in binary, so answers are exact too
        auto& main = world.CreateObject("Main");
        listener = &main.AddComponent<Listener>();
        auto& hive = world.CreateObject("Hive", &main);
        // Moved and turned so that the world position of the child below differs from its local
        // one; with an unmoved parent a mix-up of the two would pass unnoticed.
        hive.transform().SetLocalPosition({2, 3, 0});
        hive.transform().SetLocalRotation(90);
        auto& honey = hive.AddComponent<DemoCounter>();
        honey.label = "honey";
        hive.AddComponent<Unlisted>();
        auto& bees = world.CreateObject("Bees", &hive);
        bees.transform().SetLocalPosition({1, 0, 0});
        // Gives the list, inspect and text tests an inactive object. It also keeps this counter
        // silent, so the log test sees lines from "honey" alone.
        bees.SetActive(false);
        auto& counter = bees.AddComponent<DemoCounter>();
        counter.label = "bees";
        counter.interval = 0.5f;
    }
    // The clock is reached through static functions and is shared by the whole process, so a
    // frozen time or a moved offset would otherwise leak into the next test.
    ~ConsoleCommandsTest() override {
        Engine::UnixClock::Release();
        Engine::UnixClock::SetOffset(0);
    }

    // Runs the exchanges in order against one world; each answer must be exactly the expected one.
    void Expect(const std::vector<Exchange>& exchanges) {
        for (const auto& e : exchanges) {
            // The expected text is parsed and written out again, so the spaces and line breaks
            // inside the raw strings below do not count, while every key and value does.
            EXPECT_EQ(Console::ToLine(Console::ExecuteLine(e.command, world)), Json::parse(e.answer).dump())
                << "command: " << e.command;
        }
    }

    // Declared before the world, so it is constructed first and destroyed last, and it also
    // catches what is logged while the world is torn down.
    Engine::LogCapture quiet;  // keeps the test output clean; the session's own capture still sees everything
    Engine::World world;
    // Owned by the Main object, and so valid only as long as the world is.
    Listener* listener = nullptr;
};

// Each answer builds on the one before. At 0.25 s a frame, 4 frames make 1.0 s and 1.5 s takes 6
// more; the 8 frames of 0.125 s add 1 s; then 0.3 s is rounded up to 2 frames at 0.25 s again,
// which shows that "dt" did not outlast its command.
TEST_F(ConsoleCommandsTest, StepRunsFramesOrSecondsAndStandsStillWhilePaused) {
    Expect({
        {R"({"cmd":"step","frames":4})", R"({"ok":true,"stepped":4,"frame":4,"time":1.0,"paused":false})"},
        {R"({"cmd":"step","seconds":1.5})",
         R"({"ok":true,"stepped":6,"frame":10,"time":2.5,"paused":false})"},
        {R"({"cmd":"step","seconds":1,"dt":0.125})",
         R"({"ok":true,"stepped":8,"frame":18,"time":3.5,"paused":false})"},
        // Whole frames until the time is covered.
        {R"({"cmd":"step","seconds":0.3})",
         R"({"ok":true,"stepped":2,"frame":20,"time":4.0,"paused":false})"},
        {R"({"cmd":"step","frames":0})", R"({"ok":true,"stepped":0,"frame":20,"time":4.0,"paused":false})"},
        {R"({"cmd":"pause"})", R"({"ok":true,"paused":true})"},
        {R"({"cmd":"step","frames":3})", R"({"ok":true,"stepped":0,"frame":20,"time":4.0,"paused":true})"},
        {R"({"cmd":"pause"})", R"({"ok":true,"paused":true})"},
        {R"({"cmd":"resume"})", R"({"ok":true,"paused":false})"},
        {R"({"cmd":"step","frames":1})", R"({"ok":true,"stepped":1,"frame":21,"time":4.25,"paused":false})"},
    });
    EXPECT_EQ(listener->pauses, 1);  // a second pause changes nothing
    EXPECT_EQ(listener->resumes, 1);
    EXPECT_EQ(world.FindObjectOfType<DemoCounter>()->count, 4);  // honey: one a second over 4.25 s
}

// Covers the three places where a step can be refused: reading the JSON types, the checks in Step
// itself, and the count worked out from "seconds". In the last case 600000000 s at 60 s a frame
// would be exactly the 10000000 allowed, so it is the extra 0.1 s that goes over.
TEST_F(ConsoleCommandsTest, StepRefusesArgumentsItCannotUse) {
    Expect({
        {R"({"cmd":"step"})", R"({"ok":false,"error":"step needs \"frames\" or \"seconds\", one of them"})"},
        {R"({"cmd":"step","frames":1,"seconds":1})",
         R"({"ok":false,"error":"step needs \"frames\" or \"seconds\", one of them"})"},
        {R"({"cmd":"step","frames":"ten"})",
         R"({"ok":false,"error":"\"frames\": expected an integer, found string \"ten\""})"},
        {R"({"cmd":"step","frames":-1})", R"({"ok":false,"error":"\"frames\" must be 0 or more"})"},
        {R"({"cmd":"step","seconds":-2})",
         R"({"ok":false,"error":"\"seconds\" must be a number of seconds, 0 or more"})"},
        // A frame time the world would not step as asked: none, below a float's resolution, beyond the
        // longest frame (1e300 would be infinite as a float).
        {R"({"cmd":"step","frames":1,"dt":0})",
         R"({"ok":false,"error":"\"dt\" must be a frame time in seconds, above 0 and at most 60"})"},
        {R"({"cmd":"step","frames":1,"dt":1e-50})",
         R"({"ok":false,"error":"\"dt\" must be a frame time in seconds, above 0 and at most 60"})"},
        {R"({"cmd":"step","frames":1,"dt":600000})",
         R"({"ok":false,"error":"\"dt\" must be a frame time in seconds, above 0 and at most 60"})"},
        {R"({"cmd":"step","frames":1,"dt":1e300})",
         R"({"ok":false,"error":"\"dt\" must be a frame time in seconds, above 0 and at most 60"})"},
        // No fraction of a frame, and no more frames than a few minutes of work.
        {R"({"cmd":"step","frames":1.5})",
         R"({"ok":false,"error":"\"frames\": expected an integer, found number 1.5"})"},
        {R"({"cmd":"step","frames":9223372036854775808.0})",
         R"({"ok":false,"error":"\"frames\": expected an integer in range, found number 9.223372036854776e+18"})"},
        {R"({"cmd":"step","frames":1000000000000000})",
         R"({"ok":false,"error":"\"frames\" must be at most 10000000, the most one step runs; step again for more"})"},
        {R"({"cmd":"step","seconds":1e300,"dt":0.001})",
         R"({"ok":false,"error":"\"seconds\" asks for more than 10000000 frames of \"dt\", the most one step runs; step again for more"})"},
        {R"({"cmd":"step","seconds":600000000.1,"dt":60})",
         R"({"ok":false,"error":"\"seconds\" asks for more than 10000000 frames of \"dt\", the most one step runs; step again for more"})"},
    });
    // None of the refused commands ran a frame before it was turned down.
    EXPECT_EQ(world.time().frameCount, 0);
}

// Starts from a frozen clock, where the results are exact, and lets it run only at the end. The
// advance of 999999000000 is within the limit on its own and is refused because of the time it
// would be added to.
TEST_F(ConsoleCommandsTest, ClockIsReadSetMovedAndReleased) {
    Expect({
        {R"({"cmd":"clock","set":1700000000})", R"({"ok":true,"now":1700000000,"frozen":true,"offset":0})"},
        {R"({"cmd":"clock","advance":-60})", R"({"ok":true,"now":1699999940,"frozen":true,"offset":0})"},
        {R"({"cmd":"clock"})", R"({"ok":true,"now":1699999940,"frozen":true,"offset":0})"},
        {R"({"cmd":"clock","set":1,"advance":2})",
         R"({"ok":false,"error":"clock takes one of \"set\", \"advance\" and \"release\""})"},
        {R"({"cmd":"clock","release":false})", R"({"ok":false,"error":"\"release\" is only ever true"})"},
        {R"({"cmd":"clock","set":-9223372036854775807})",
         R"({"ok":false,"error":"\"set\" must be within 10^12 seconds of 1970"})"},
        {R"({"cmd":"clock","advance":9223372036854775807})",
         R"({"ok":false,"error":"\"advance\" would take the clock more than 10^12 seconds from 1970"})"},
        {R"({"cmd":"clock","advance":999999000000})",
         R"({"ok":false,"error":"\"advance\" would take the clock more than 10^12 seconds from 1970"})"},
        {R"({"cmd":"clock","set":"noon"})",
         R"({"ok":false,"error":"\"set\": expected an integer, found string \"noon\""})"},
        {R"({"cmd":"clock","set":1e30})",
         R"({"ok":false,"error":"\"set\": expected an integer in range, found number 1e+30"})"},
        {R"({"cmd":"clock","set":9223372036854775808.0})",
         R"({"ok":false,"error":"\"set\": expected an integer in range, found number 9.223372036854776e+18"})"},
        {R"({"cmd":"clock","advance":0.5})",
         R"({"ok":false,"error":"\"advance\": expected an integer, found number 0.5"})"},
    });
    // Still 1700000000 less 60: the refused commands in between did not move the clock.
    EXPECT_EQ(Engine::UnixClock::Now(), 1699999940);

    // Released, it runs from the system clock again, keeping an offset that was moved while it ran.
    const Json released = Console::ExecuteLine(R"({"cmd":"clock","release":true})", world);
    EXPECT_EQ(released["frozen"], false);
    const Json moved = Console::ExecuteLine(R"({"cmd":"clock","advance":86400})", world);
    // On a running clock the move shows up in the offset. On the frozen one above it changed the
    // time itself and left the offset at 0.
    EXPECT_EQ(moved["offset"], 86400);
    EXPECT_EQ(moved["frozen"], false);
    // At least, and not exactly, a day later: the system clock may tick over between the two
    // commands.
    EXPECT_GE(moved["now"].get<std::int64_t>(), released["now"].get<std::int64_t>() + 86400);
}

// Main carries no DemoCounter and yet the ones below it are found, so a parent that does not match
// must not end the search. The inactive object is listed too, with its state.
TEST_F(ConsoleCommandsTest, ListFindsObjectsByRegisteredTypeName) {
    Expect({
        {R"({"cmd":"list","type":"DemoCounter"})",
         R"({"ok":true,"type":"DemoCounter","objects":[{"path":"/Main/Hive","active":true},
             {"path":"/Main/Hive/Bees","active":false}]})"},
        {R"({"cmd":"list"})", R"({"ok":true,"objects":[{"path":"/Main","active":true},
             {"path":"/Main/Hive","active":true},{"path":"/Main/Hive/Bees","active":false}]})"},
        {R"({"cmd":"list","type":"Honeycomb"})",
         R"({"ok":false,"error":"no component type is registered as \"Honeycomb\""})"},
        {R"({"cmd":"list","type":7})",
         R"({"ok":false,"error":"\"type\": expected a string, found number 7"})"},
    });
    // An object on its way out is no longer listed.
    world.Destroy(*world.Find("/Main/Hive/Bees"));
    // No frame has run since the call to Destroy, so the object has to drop out of the list at
    // once and not after the next step.
    Expect({{R"({"cmd":"list","type":"DemoCounter"})",
             R"({"ok":true,"type":"DemoCounter","objects":[{"path":"/Main/Hive","active":true}]})"}});
}

// The components come in the order in which they were added. Unlisted appears by name with empty
// fields, and the children by name without their paths.
TEST_F(ConsoleCommandsTest, InspectShowsAnObjectWithEveryComponentAndItsFields) {
    Expect({
        {R"({"cmd":"inspect","path":"/Main/Hive"})",
         R"({"ok":true,"path":"/Main/Hive","name":"Hive","active":true,"activeSelf":true,
             "transform":{"position":{"x":2.0,"y":3.0,"z":0.0},"rotation":90.0,"scale":{"x":1.0,"y":1.0,"z":1.0},
                          "worldPosition":{"x":2.0,"y":3.0,"z":0.0}},
             "components":[{"type":"DemoCounter","enabled":true,
                            "fields":{"label":"honey","interval":1.0,"count":0}},
                           {"type":"Unlisted","enabled":true,"fields":{}}],
             "children":["Bees"]})"},
        // The parent turned the child a quarter: its world position is (2, 4).
        {R"({"cmd":"inspect","path":"/Main/Hive/Bees"})",
         R"({"ok":true,"path":"/Main/Hive/Bees","name":"Bees","active":false,"activeSelf":false,
             "transform":{"position":{"x":1.0,"y":0.0,"z":0.0},"rotation":0.0,"scale":{"x":1.0,"y":1.0,"z":1.0},
                          "worldPosition":{"x":2.0,"y":4.0,"z":0.0}},
             "components":[{"type":"DemoCounter","enabled":true,
                            "fields":{"label":"bees","interval":0.5,"count":0}}],
             "children":[]})"},
        {R"({"cmd":"inspect","path":"/Main/Nowhere"})",
         R"({"ok":false,"error":"no object at \"/Main/Nowhere\""})"},
        {R"({"cmd":"inspect"})",
         R"({"ok":false,"error":"inspect needs the \"path\" of an object, such as \"/Main\""})"},
        {R"({"cmd":"inspect","path":["Main"]})",
         R"({"ok":false,"error":"\"path\": expected a string, found an array"})"},
    });
}

// Three seconds at one count a second give 3. The counter is the first component because the
// fixture adds it before Unlisted.
TEST_F(ConsoleCommandsTest, InspectShowsFieldsAsTheyAreNow) {
    Console::ExecuteLine(R"({"cmd":"step","seconds":3})", world);
    const Json answer = Console::ExecuteLine(R"({"cmd":"inspect","path":"/Main/Hive"})", world);
    EXPECT_EQ(answer["components"][0]["fields"]["count"], 3);
}

// The warning is written directly and not by a command, which shows that the session captures
// everything logged. Two seconds then bring two lines from the counter, and the second call finds
// nothing left.
TEST_F(ConsoleCommandsTest, LogHandsOutTheLinesSinceTheLastCall) {
    Engine::Log::Warning("before {0}", 1);
    Console::ExecuteLine(R"({"cmd":"step","seconds":2})", world);
    Expect({
        {R"({"cmd":"log"})", R"({"ok":true,"lines":[{"level":"warning","message":"before 1"},
             {"level":"info","message":"honey: 1"},{"level":"info","message":"honey: 2"}]})"},
        {R"({"cmd":"log"})", R"({"ok":true,"lines":[]})"},
    });
}

TEST_F(ConsoleCommandsTest, TextsReadTheLabelsAsTheyStandAndLeaveHiddenOnesOut) {
    auto& hive = *world.Find("/Main/Hive");
    hive.AddComponent<Engine::Text>().text = "12 / sec";
    // Not switched off itself: it is hidden only because Bees above it is inactive, which is the
    // case a check of the object's own switch would miss.
    auto& hidden = world.CreateObject("Hidden", world.Find("/Main/Hive/Bees"));
    hidden.AddComponent<Engine::Text>().text = "Full";
    Expect({
        {R"({"cmd":"texts","path":"/Main"})",
         R"({"ok":true,"texts":[{"path":"/Main/Hive","text":"12 / sec","active":true}]})"},
        {R"({"cmd":"texts","path":"/Main","all":true})",
         R"({"ok":true,"texts":[{"path":"/Main/Hive","text":"12 / sec","active":true},)"
         R"({"path":"/Main/Hive/Bees/Hidden","text":"Full","active":false}]})"},
        {R"({"cmd":"texts","path":"/Main/Nowhere"})",
         R"({"ok":false,"error":"no object at \"/Main/Nowhere\""})"},
    });
    // Changed without a step in between, so the new text must be read from the label itself and
    // not from something kept since the last frame.
    hive.GetComponent<Engine::Text>()->text = "13 / sec";
    Expect({{R"({"cmd":"texts"})",
             R"({"ok":true,"texts":[{"path":"/Main/Hive","text":"13 / sec","active":true}]})"}});
}

// Tries the screen's edges from both sides: 1080 and 1920 are refused, while the tap at (1079,
// 1919) goes through. Nothing in this world receives taps, so its "hit" is empty. The drag over 4
// frames reports 6, with the press and the lift counted.
TEST_F(ConsoleCommandsTest, TapAndDragTouchOnlyTheScreen) {
    Expect({
        {R"({"cmd":"tap","x":1080,"y":10})",
         R"({"ok":false,"error":"(1080.0, 10.0) is off the screen of 1080 x 1920; drag the map to bring it into view"})"},
        {R"({"cmd":"tap","x":10,"y":-0.5})",
         R"({"ok":false,"error":"(10.0, -0.5) is off the screen of 1080 x 1920; drag the map to bring it into view"})"},
        {R"({"cmd":"drag","x":10,"y":10,"toX":10,"toY":1920})",
         R"({"ok":false,"error":"(10.0, 1920.0) is off the screen of 1080 x 1920; drag the map to bring it into view"})"},
        {R"({"cmd":"drag","x":10,"y":10})",
         R"({"ok":false,"error":"drag needs the screen points \"x\", \"y\" and \"toX\", \"toY\""})"},
        {R"({"cmd":"drag","x":10,"y":10,"toX":20,"toY":20,"frames":0})",
         R"({"ok":false,"error":"\"frames\" must be from 1 to 600"})"},
        {R"({"cmd":"drag","x":10,"y":10,"toX":20,"toY":20,"frames":4})", R"({"ok":true,"stepped":6})"},
        {R"({"cmd":"tap","x":1079,"y":1919})", R"({"ok":true,"x":1079.0,"y":1919.0,"hit":""})"},
    });
}

TEST_F(ConsoleCommandsTest, HelpListsEveryCommandWithItsHelp) {
    const Json answer = Console::ExecuteLine(R"({"cmd":"help"})", world);
    ASSERT_EQ(answer["ok"], true);
    std::set<std::string> names;
    for (const auto& c : answer["commands"]) {
        names.insert(c["name"].get<std::string>());
        EXPECT_FALSE(c["help"].get<std::string>().empty()) << c["name"];
    }
    // A lower bound and not the full list; "tap", "drag" and "texts" are not asked for by name.
    for (const char* name : {"step", "clock", "pause", "resume", "quit", "list", "inspect", "log", "help"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    // The set drops duplicates, so equal sizes mean that every registered command is listed and
    // that no two share a name.
    EXPECT_EQ(names.size(), Console::Commands().size());
}

// A second quit gets the same answer but must not notify the components again. The step that
// follows runs no frame although paused is false, so it is the quit request that holds it back.
TEST_F(ConsoleCommandsTest, QuitSendsTheQuitNotificationOnce) {
    Expect({{R"({"cmd":"quit"})", R"({"ok":true,"quit":true})"}});
    EXPECT_TRUE(world.quitRequested());
    Expect({
        {R"({"cmd":"quit"})", R"({"ok":true,"quit":true})"},
        {R"({"cmd":"step","frames":2})", R"({"ok":true,"stepped":0,"frame":0,"time":0.0,"paused":false})"},
    });
    EXPECT_EQ(listener->quits, 1);
}

}  // namespace
