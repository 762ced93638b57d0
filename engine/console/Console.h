#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/ContentError.h"
#include "engine/data/Json.h"

namespace Engine {

class World;

// Thrown by a command handler to answer with an error; the message becomes the answer's "error".
class ConsoleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command's handler gets the whole command object ({"cmd": "step", "frames": 10}) and the world it runs
// in, between two frames. It returns the members of its answer: {"stepped": 10} is answered as
// {"ok": true, "stepped": 10}. A returned object that carries "ok" itself is passed on as it is.
using ConsoleHandler = std::function<Json(const Json& args, World& world)>;

struct ConsoleCommand {
    std::string name;
    std::string help;
    ConsoleHandler handler;
};

// The automation console's commands. Every layer adds its own, usually from a static initialiser in the .cpp
// that implements them:
//
//     [[maybe_unused]] static const bool registered = Engine::Console::Register(
//         "coins", "Shows the coins. {\"cmd\":\"coins\"}", [](const Engine::Json&, Engine::World&) {
//             return Engine::Json{{"coins", 12}};
//         });
//
// Running a command never throws: unknown commands, bad arguments and failing handlers all give
// {"ok": false, "error": "..."}.
class Console {
public:
    // False (and an error logged) for an empty name, a missing handler or a name that is already taken; the
    // command registered first stays.
    static bool Register(std::string name, std::string help, ConsoleHandler handler);
    static bool Unregister(const std::string& name);
    static const ConsoleCommand* Find(const std::string& name);
    // Every command, by name.
    static std::vector<ConsoleCommand> Commands();

    // Runs one command object and answers it.
    static Json Execute(const Json& command, World& world);
    // Parses one line of text as a command object and runs it; text that is not JSON is answered with an
    // error.
    static Json ExecuteLine(std::string_view line, World& world);
    // Blank lines carry no command and get no answer.
    static bool IsBlank(std::string_view line);

    static Json Ok(Json members = Json::object());
    static Json Fail(std::string_view message);

    // Reads a command's arguments through a record's Visit member: unknown members are ignored, missing ones
    // keep the record's defaults (use std::optional for arguments that may be left out), and a member of
    // the wrong type throws a ConsoleError that names it.
    template <class T>
    static T ReadArgs(const Json& args) {
        T record{};
        ContentReport report;
        if (!FromJson(args, record, report))
            throw ConsoleError(DescribeArgumentError(report));
        return record;
    }

    // One answer as the single line it is sent on.
    static std::string ToLine(const Json& answer);

private:
    static std::string DescribeArgumentError(const ContentReport& report);
};

}  // namespace Engine
