// The console commands of the app: stepping, the Unix clock, pause and quit, and looking into the scene.
// Answers are described through Visit records like every other document of the game.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ConsoleSession.h"
#include "app/FrameCount.h"
#include "app/Interrupts.h"
#include "app/QuitGame.h"
#include "app/ScreenPoint.h"
#include "engine/camera/Camera.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;

namespace {

// The fields are optional so that Step can tell a key left out from one given as zero: "frames": 0
// is a valid request that runs nothing, while leaving out both "frames" and "seconds" is an error.
struct StepArgs {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<double> dt;
    template <class V>
    void Visit(V& v) {
        v("frames", frames);
        v("seconds", seconds);
        v("dt", dt);
    }
};

// Filled from the world once the frames have run, so it reports what happened rather than what was
// asked: a step of 3 frames in a paused world answers with stepped 0 and paused true.
struct StepAnswer {
    std::int64_t stepped = 0;
    std::int64_t frame = 0;
    float time = 0;
    bool paused = false;
    template <class V>
    void Visit(V& v) {
        v("stepped", stepped);
        v("frame", frame);
        v("time", time);
        v("paused", paused);
    }
};

// At most one of these may be given, and none at all just reads the clock. "set" is a moment in
// Unix seconds, "advance" a signed number of seconds, so -60 moves the clock back a minute.
struct ClockArgs {
    std::optional<std::int64_t> set;
    std::optional<std::int64_t> advance;
    std::optional<bool> release;
    template <class V>
    void Visit(V& v) {
        v("set", set);
        v("advance", advance);
        v("release", release);
    }
};

struct ClockAnswer {
    std::int64_t now = 0;
    bool frozen = false;
    std::int64_t offset = 0;
    template <class V>
    void Visit(V& v) {
        v("now", now);
        v("frozen", frozen);
        v("offset", offset);
    }
};

struct PausedAnswer {
    bool paused = false;
    template <class V>
    void Visit(V& v) {
        v("paused", paused);
    }
};

struct QuitAnswer {
    // Has no other value, since Quit either answers with it or does not answer.
    bool quit = true;
    template <class V>
    void Visit(V& v) {
        v("quit", quit);
    }
};

struct ListArgs {
    std::optional<std::string> type;
    template <class V>
    void Visit(V& v) {
        v("type", type);
    }
};

struct ListedObject {
    std::string path;
    bool active = false;
    template <class V>
    void Visit(V& v) {
        v("path", path);
        v("active", active);
    }
};

struct ListAnswer {
    std::string type;  // left out of the answer when every object was asked for
    std::vector<ListedObject> objects;
    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("objects", objects);
    }
};

struct InspectArgs {
    std::optional<std::string> path;
    template <class V>
    void Visit(V& v) {
        v("path", path);
    }
};

// Position, rotation and scale are relative to the parent, while worldPosition has the parents
// applied. A child at (1, 0) under a parent at (2, 3) that is turned by 90 degrees has position
// (1, 0) and worldPosition (2, 4).
struct TransformInfo {
    Engine::Vec3 position;
    float rotation = 0;
    Engine::Vec3 scale;
    Engine::Vec3 worldPosition;
    template <class V>
    void Visit(V& v) {
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
        v("worldPosition", worldPosition);
    }
};

struct InspectAnswer {
    std::string path;
    std::string name;
    // Whether the object is active with its parents taken into account; activeSelf is its own
    // switch alone. An object with activeSelf true and active false is therefore hidden by
    // something above it.
    bool active = false;
    bool activeSelf = false;
    TransformInfo transform;
    template <class V>
    void Visit(V& v) {
        v("path", path);
        v("name", name);
        v("active", active);
        v("activeSelf", activeSelf);
        v("transform", transform);
    }
};

struct LogLine {
    std::string level;
    std::string message;
    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("message", message);
    }
};

struct LogAnswer {
    std::vector<LogLine> lines;
    template <class V>
    void Visit(V& v) {
        v("lines", lines);
    }
};

struct CommandInfo {
    std::string name;
    std::string help;
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("help", help);
    }
};

struct HelpAnswer {
    std::vector<CommandInfo> commands;
    template <class V>
    void Visit(V& v) {
        v("commands", commands);
    }
};

// The most frames one command runs: a few minutes of work for the heaviest scene, so a client that asks for
// more (10^15 frames is years) is told at once instead of waiting with no way out. A longer run is a series
// of step commands.
constexpr std::int64_t kMaxFramesPerCommand = 10'000'000;

// A "dt" in the command counts for that command alone, as the session's own frame time is read
// here and not changed. CheckFrameTime throws on a value that cannot be stepped, such as 0 or
// 600000, so a bad one is refused before a frame runs.
double DeltaTime(const StepArgs& args, World& world) {
    return args.dt ? Console::CheckFrameTime(*args.dt) : world.System<ConsoleSession>().deltaTime;
}

// Turns a time into whole frames, rounding up until the time is covered: 0.3 s at 0.25 s a frame
// gives 2 frames, which move the world by 0.5 s.
std::int64_t FramesFor(double seconds, double dt) {
    const double frames = FramesCovering(seconds, dt);
    // Compared as a double, before the cast below: a count such as 1e303 does not fit an int64,
    // and converting it would be undefined behaviour.
    if (frames > static_cast<double>(kMaxFramesPerCommand)) {
        throw ConsoleError("\"seconds\" asks for more than " + std::to_string(kMaxFramesPerCommand) +
                           " frames of \"dt\", the most one step runs; step again for more");
    }
    return static_cast<std::int64_t>(frames);
}

// Checks every argument before the first frame, so a refused command leaves the world as it was.
// Both ways of asking end in one frame count, which the loop then runs unless something stops it
// sooner.
Json Step(const Json& json, World& world) {
    const auto args = Console::ReadArgs<StepArgs>(json);
    // The two are equal both when neither is given and when both are, so this one test refuses
    // both cases.
    if (args.frames.has_value() == args.seconds.has_value()) {
        throw ConsoleError("step needs \"frames\" or \"seconds\", one of them");
    }
    if (args.frames && *args.frames < 0)
        throw ConsoleError("\"frames\" must be 0 or more");
    if (args.frames && *args.frames > kMaxFramesPerCommand) {
        throw ConsoleError("\"frames\" must be at most " + std::to_string(kMaxFramesPerCommand) +
                           ", the most one step runs; step again for more");
    }
    // Written as a negated condition so that infinity and NaN are refused along with negative
    // numbers; neither could be turned into a count of frames.
    if (args.seconds && !(std::isfinite(*args.seconds) && *args.seconds >= 0)) {
        throw ConsoleError("\"seconds\" must be a number of seconds, 0 or more");
    }
    const double dt = DeltaTime(args, world);
    // The value of "seconds" can be read without a check here, because exactly one of the two is
    // known to be given. FramesFor puts the same limit on its count as was put on "frames" above.
    const std::int64_t frames = args.frames ? *args.frames : FramesFor(*args.seconds, dt);
    const std::int64_t before = world.time().frameCount;
    // A paused world does not step; a quitting one is done; an interrupted session ends after this answer.
    for (std::int64_t i = 0; i < frames && !world.paused() && !world.quitRequested() && !Interrupted(); ++i)
        world.Step(dt);
    StepAnswer answer;
    // Taken from the world's frame counter and not from the number asked for, because the loop can
    // end early on a pause, a quit or an interrupt, even one that comes up during the run.
    answer.stepped = world.time().frameCount - before;
    answer.frame = world.time().frameCount;
    answer.time = static_cast<float>(world.time().time);
    answer.paused = world.paused();
    return Engine::ToJson(answer);
}

// Reads, sets, moves or releases the clock, then answers with its state after the change. The
// clock belongs to the whole process and not to the world, which is why the world parameter is
// unnamed.
Json Clock(const Json& json, World&) {
    const auto args = Console::ReadArgs<ClockArgs>(json);
    const int given =
        int(args.set.has_value()) + int(args.advance.has_value()) + int(args.release.has_value());
    if (given > 1)
        throw ConsoleError("clock takes one of \"set\", \"advance\" and \"release\"");
    // A release of false could only mean doing nothing, so it is refused rather than passed over
    // in silence.
    if (args.release && !*args.release)
        throw ConsoleError("\"release\" is only ever true");
    // Far beyond any date the game will see, and far enough from the ends of int64 that moving never
    // overflows.
    constexpr std::int64_t kLimit = 1'000'000'000'000;
    auto within = [](std::int64_t v) { return v >= -kLimit && v <= kLimit; };
    if (args.set && !within(*args.set))
        throw ConsoleError("\"set\" must be within 10^12 seconds of 1970");
    // The order matters: the first test bounds the argument itself, and && stops there if it
    // fails, so the two sums cannot overflow. An advance of 9223372036854775807 is refused before
    // anything is added to it. One of 999999000000 passes that test, but on a clock at 1699999940
    // it gives 1001698999940, above the limit, and is refused by the second. The offset has a test
    // of its own because it is a separate number from the time shown.
    if (args.advance && !(within(*args.advance) && within(Engine::UnixClock::Now() + *args.advance) &&
                          within(Engine::UnixClock::Offset() + *args.advance))) {
        throw ConsoleError("\"advance\" would take the clock more than 10^12 seconds from 1970");
    }
    if (args.set)
        Engine::UnixClock::Set(*args.set);
    if (args.advance)
        Engine::UnixClock::Advance(*args.advance);
    if (args.release)
        Engine::UnixClock::Release();
    ClockAnswer answer;
    answer.now = Engine::UnixClock::Now();
    answer.frozen = Engine::UnixClock::IsFrozen();
    answer.offset = Engine::UnixClock::Offset();
    return Engine::ToJson(answer);
}

// The answer reads the flag back from the world instead of assuming it. Pausing a game that is
// already paused is no error and gives the same answer.
Json Pause(const Json&, World& world) {
    world.SetPaused(true);
    return Engine::ToJson(PausedAnswer{world.paused()});
}

Json Resume(const Json&, World& world) {
    world.SetPaused(false);
    return Engine::ToJson(PausedAnswer{world.paused()});
}

// The answer is still sent after the quit has been asked for. Step looks at quitRequested before
// each frame, so a step command that follows runs none.
Json Quit(const Json&, World& world) {
    QuitGame(world);
    return Engine::ToJson(QuitAnswer{});
}

// Compares the exact type name, so asking for a base class does not find the types derived from
// it. Components already marked for destruction do not count.
bool Carries(const Engine::GameObject& object, const std::string& type) {
    for (const auto& c : object.components()) {
        if (!c->destroying() && c->TypeName() == type)
            return true;
    }
    return false;
}

// Walks the tree depth first and adds a parent before its children, which gives the list its
// hierarchy order. Inactive objects are included and marked as such.
void Collect(const Engine::GameObject& object, const std::optional<std::string>& type,
             std::vector<ListedObject>& out) {
    // Returning here also leaves out everything below the object.
    if (object.destroying())
        return;
    if (!type || Carries(object, *type))
        out.push_back(ListedObject{object.Path(), object.activeInHierarchy()});
    // Children are visited even if the object itself did not match, since a match may sit at any
    // depth.
    for (const auto& child : object.children()) Collect(*child, type, out);
}

Json List(const Json& json, World& world) {
    const auto args = Console::ReadArgs<ListArgs>(json);
    // Without this check a misspelt type would give an empty list, just like a registered type
    // that no object carries at the moment.
    if (args.type && Engine::ComponentRegistry::Find(*args.type) == nullptr) {
        throw ConsoleError("no component type is registered as \"" + *args.type + "\"");
    }
    ListAnswer answer;
    answer.type = args.type.value_or("");
    for (const auto& root : world.roots()) Collect(*root, args.type, answer.objects);
    Json out = Engine::ToJson(answer);
    // An empty "type" would read as a filter, so the key is taken out when none was given.
    if (!args.type)
        out.erase("type");
    return out;
}

// Builds the fixed part of the answer from InspectAnswer first, then adds "components" and
// "children" to the finished JSON. Inactive objects can be inspected too; those being destroyed
// are treated as not there.
Json Inspect(const Json& json, World& world) {
    const auto args = Console::ReadArgs<InspectArgs>(json);
    if (!args.path)
        throw ConsoleError("inspect needs the \"path\" of an object, such as \"/Main\"");
    Engine::GameObject* object = world.Find(*args.path);
    if (object == nullptr || object->destroying())
        throw ConsoleError("no object at \"" + *args.path + "\"");

    InspectAnswer answer;
    answer.path = object->Path();
    answer.name = object->name();
    answer.active = object->activeInHierarchy();
    answer.activeSelf = object->activeSelf();
    const Engine::Transform& t = object->transform();
    answer.transform = TransformInfo{t.localPosition(), t.localRotation(), t.localScale(), t.position()};
    Json out = Engine::ToJson(answer);
    // Fields differ by type, so they are added as each type's own Visit writes them.
    Json components = Json::array();
    for (const auto& c : object->components()) {
        if (c->destroying())
            continue;
        Json entry = Json::object();
        entry["type"] = c->TypeName();
        entry["enabled"] = c->enabled();
        // A component whose type is not registered still gets an entry, with its name and an empty
        // set of fields.
        entry["fields"] = Engine::ComponentRegistry::Fields(*c);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    // Names only, without paths: a client reaches a child by adding its name to the path of this
    // object.
    std::vector<std::string> children;
    for (const auto& child : object->children()) {
        if (!child->destroying())
            children.push_back(child->name());
    }
    out["children"] = Engine::ToJson(children);
    return out;
}

// Draining empties the session's capture, so each line is handed out once and a second call
// straight after the first gets an empty list. Two clients reading the same session would
// therefore share the lines between them.
Json LogLines(const Json&, World& world) {
    LogAnswer answer;
    for (auto& entry : world.System<ConsoleSession>().log.Drain()) {
        answer.lines.push_back(LogLine{Engine::LogLevelName(entry.level), std::move(entry.message)});
    }
    return Engine::ToJson(answer);
}

// Either "path" or both coordinates are needed. If all three are given the path wins and the point
// is ignored.
struct TapArgs {
    std::optional<std::string> path;
    std::optional<float> x;
    std::optional<float> y;
    template <class V>
    void Visit(V& v) {
        v("path", path);
        v("x", x);
        v("y", y);
    }
};


// A finger cannot touch what is not on the screen: a building out of view is brought in by dragging.
void OnTheScreen(Engine::Vec2 point, World& world) {
    const Engine::Screen& screen = Engine::Screen::Of(world);
    // Zero is on the screen and the width and height are not: with 1080 x 1920, a tap at x 1079
    // goes through and one at x 1080 is refused.
    if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(screen.width()) ||
        point.y >= static_cast<float>(screen.height()))
        throw ConsoleError("(" + Engine::Json(point.x).dump() + ", " + Engine::Json(point.y).dump() +
                           ") is off the screen of " + std::to_string(screen.width()) + " x " +
                           std::to_string(screen.height()) + "; drag the map to bring it into view");
}

// A mouse tap, pressed in one frame and released in the next, exactly as a player's would arrive.
Json Tap(const Json& json, World& world) {
    const auto args = Console::ReadArgs<TapArgs>(json);
    Engine::Vec2 point;
    if (args.path) {
        Engine::GameObject* object = world.Find(*args.path);
        if (object == nullptr || object->destroying())
            throw ConsoleError("no object at \"" + *args.path + "\"");
        // A hidden object is refused by name, because a tap at its place would land on whatever
        // else is there.
        if (!object->activeInHierarchy())
            throw ConsoleError("\"" + *args.path + "\" is not active");
        const auto at = ScreenPointOf(*object, world);
        if (!at)
            throw ConsoleError("\"" + *args.path + "\" has no rectangle and there is no main camera");
        point = *at;
    } else if (args.x && args.y) {
        point = {*args.x, *args.y};
    } else {
        throw ConsoleError("tap needs the \"path\" of an object or a screen point \"x\", \"y\"");
    }
    OnTheScreen(point, world);
    // The press and the release each need a frame to be seen in, and a paused world does not step.
    if (world.paused())
        throw ConsoleError("the game is paused");
    auto& dispatcher = world.System<Engine::PointerDispatcher>();
    // Looked up before the tap is played, and its path copied at once: the tap may close, move or
    // destroy the very object it hits, after which the pointer could no longer be used.
    Engine::GameObject* receiver = dispatcher.ReceiverAt(point);
    const std::string hit = receiver != nullptr ? receiver->Path() : "";
    auto& input = world.System<Engine::Input>();
    const float dt = world.System<ConsoleSession>().deltaTime;
    // The pointer is moved to the point first, so that the press does not start from where an
    // earlier command left it.
    input.InjectMouseMove(point);
    input.InjectMouseButton(Engine::Input::kLeftButton, true, point);
    // The step between press and release keeps them in separate frames; without it both would
    // arrive in the same one.
    world.Step(dt);
    input.InjectMouseButton(Engine::Input::kLeftButton, false, point);
    world.Step(dt);
    // An empty "hit" means that nothing at that point receives taps. It is not an error, and the
    // tap is played all the same.
    return Json{{"x", point.x}, {"y", point.y}, {"hit", hit}};
}

struct DragArgs {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> toX;
    std::optional<float> toY;
    // Counts the moving frames only; the press and the lift come on top.
    std::int32_t frames = 10;
    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
        v("toX", toX);
        v("toY", toY);
        v("frames", frames);
    }
};

// A finger pressed at one point, moved in even steps over some frames and lifted at another: how a player
// pans the map. The press and the lift each take a frame of their own, as a tap's do.
Json Drag(const Json& json, World& world) {
    const auto args = Console::ReadArgs<DragArgs>(json);
    if (!args.x || !args.y || !args.toX || !args.toY)
        throw ConsoleError("drag needs the screen points \"x\", \"y\" and \"toX\", \"toY\"");
    if (args.frames < 1 || args.frames > 600)
        throw ConsoleError("\"frames\" must be from 1 to 600");
    if (world.paused())
        throw ConsoleError("the game is paused");
    const Engine::Vec2 from{*args.x, *args.y};
    const Engine::Vec2 to{*args.toX, *args.toY};
    // Checking the two ends is enough: the finger moves in a straight line, and a line between two
    // points of a rectangle does not leave it.
    OnTheScreen(from, world);
    OnTheScreen(to, world);
    auto& input = world.System<Engine::Input>();
    const float dt = world.System<ConsoleSession>().deltaTime;
    input.InjectMouseMove(from);
    input.InjectMouseButton(Engine::Input::kLeftButton, true, from);
    world.Step(dt);
    // Counts from 1 because the press has already had its frame at the start point, and ends at t
    // = 1 so that the finger has arrived before it is lifted. From x 10 to x 20 in 4 frames it
    // passes 12.5, 15, 17.5 and 20.
    for (std::int32_t i = 1; i <= args.frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(args.frames);
        input.InjectMouseMove(from + (to - from) * t);
        world.Step(dt);
    }
    input.InjectMouseButton(Engine::Input::kLeftButton, false, to);
    world.Step(dt);
    // The moving frames plus one for the press and one for the lift, so 4 asked for gives 6.
    return Json{{"stepped", args.frames + 2}};
}

struct TextsArgs {
    std::optional<std::string> path;
    bool all = false;
    template <class V>
    void Visit(V& v) {
        v("path", path);
        v("all", all);
    }
};

struct ShownText {
    std::string path;
    std::string text;
    bool active = false;
    template <class V>
    void Visit(V& v) {
        v("path", path);
        v("text", text);
        v("active", active);
    }
};

struct TextsAnswer {
    std::vector<ShownText> texts;
    template <class V>
    void Visit(V& v) {
        v("texts", texts);
    }
};

// Visits parents before children. With all set to false it turns back at the first inactive
// object, which loses nothing, as everything below such an object is inactive in the hierarchy
// too.
void CollectTexts(const Engine::GameObject& object, bool all, std::vector<ShownText>& out) {
    if (object.destroying() || (!all && !object.activeInHierarchy()))
        return;
    if (const auto* text = object.GetComponent<Engine::Text>())
        out.push_back(ShownText{object.Path(), text->text, object.activeInHierarchy()});
    for (const auto& child : object.children()) CollectTexts(*child, all, out);
}

// What the player reads: the text of every label under an object (or in the whole scene), in hierarchy
// order, as it stands after the last frame.
Json Texts(const Json& json, World& world) {
    // A path that leads nowhere is an error, while an object with no label under it gives an empty
    // list, so a client can tell the two apart. No frame is run here.
    const auto args = Console::ReadArgs<TextsArgs>(json);
    TextsAnswer answer;
    if (args.path) {
        const Engine::GameObject* object = world.Find(*args.path);
        if (object == nullptr || object->destroying())
            throw ConsoleError("no object at \"" + *args.path + "\"");
        CollectTexts(*object, args.all, answer.texts);
    } else {
        for (const auto& root : world.roots()) CollectTexts(*root, args.all, answer.texts);
    }
    return Engine::ToJson(answer);
}

Json Help(const Json&, World&) {
    HelpAnswer answer;
    for (auto& command : Console::Commands()) {
        answer.commands.push_back(CommandInfo{std::move(command.name), std::move(command.help)});
    }
    return Engine::ToJson(answer);
}

// Ties each name a client may send as "cmd" to its handler and its help text. The results are
// joined with &=, which does not short-circuit, so a registration that fails does not keep the
// later ones from running.
bool RegisterAll() {
    bool ok = true;
    // The limits in this text are written out by hand: the 10000000 must be changed together with
    // kMaxFramesPerCommand, and the 60 s together with the check in Console::CheckFrameTime.
    ok &= Console::Register(
        "step",
        "Runs frames: {\"cmd\":\"step\",\"frames\":10} or {\"cmd\":\"step\",\"seconds\":2.5}; "
        "\"dt\" sets the frame time (default: the --dt option), above 0 and at most 60 s; at most 10000000 "
        "frames a step. A paused world does not step.",
        Step);
    ok &=
        Console::Register("clock",
                          "The Unix clock: {\"cmd\":\"clock\"} reads it, \"set\": seconds freezes it there, "
                          "\"advance\": seconds moves it, \"release\": true lets it run again.",
                          Clock);
    ok &= Console::Register("pause", "Pauses the game: {\"cmd\":\"pause\"}.", Pause);
    ok &= Console::Register("resume", "Resumes the game: {\"cmd\":\"resume\"}.", Resume);
    ok &= Console::Register("quit", "Sends the quit notification and ends the program: {\"cmd\":\"quit\"}.",
                            Quit);
    ok &= Console::Register("list",
                            "Objects carrying a component, by its registered type name: "
                            "{\"cmd\":\"list\",\"type\":\"DemoCounter\"}; without \"type\", every object.",
                            List);
    ok &= Console::Register("inspect",
                            "One object: name, active, transform, children and every component with its "
                            "fields: {\"cmd\":\"inspect\",\"path\":\"/Main\"}.",
                            Inspect);
    ok &= Console::Register("log", "The log lines written since the last log command: {\"cmd\":\"log\"}.",
                            LogLines);
    ok &= Console::Register(
        "tap",
        "Taps an object (the centre of its rectangle, or its place through the main camera) "
        "or a screen point, pressing in one frame and releasing in the next: "
        "{\"cmd\":\"tap\",\"path\":\"/UnlockZonePopup/Wrapper/ButtonUnlock\"} or "
        "{\"cmd\":\"tap\",\"x\":540,\"y\":960}. \"hit\" names the object that got it.",
        Tap);
    ok &= Console::Register(
        "drag",
        "Drags a finger from one screen point to another over some frames, as a player pans the map: "
        "{\"cmd\":\"drag\",\"x\":540,\"y\":960,\"toX\":540,\"toY\":400,\"frames\":10}.",
        Drag);
    ok &= Console::Register(
        "texts",
        "The labels a player reads, with their paths, under an object or in the whole scene: "
        "{\"cmd\":\"texts\",\"path\":\"/WorkerZoneScreen\"}; \"all\": true adds the hidden ones.",
        Texts);
    ok &= Console::Register("help", "Every command with its help: {\"cmd\":\"help\"}.", Help);
    return ok;
}

// Its initializer is what registers the commands, during static initialization and so without a
// call from elsewhere. Nothing reads the variable, hence the attribute. Everything here has
// internal linkage, so a static library holding this code could be skipped by the linker, and the
// commands with it.
[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
