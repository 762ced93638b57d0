/*
 * Keeps one table of named commands for the whole process and turns JSON requests into JSON
 * answers. ExecuteLine parses text and hands the result to Execute, which looks up the command,
 * runs its handler and shapes what comes back through Answer. Whatever the handler throws is
 * caught there and answered through Fail. Register, Find and Unregister work on the same table, so
 * a command must be registered before a request can name it.
 */
#include "engine/console/Console.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// The table is built on first use, so static initialisers in other source files can register
// commands in whatever order they run. Being a sorted map, it also gives Commands its order by
// name.
std::map<std::string, ConsoleCommand, std::less<>>& Registry() {
    static std::map<std::string, ConsoleCommand, std::less<>> commands;
    return commands;
}

// Error messages quote what was sent, which need not be UTF-8; the answer must stay printable.
std::string ValidText(std::string_view text) {
    // Dumping replaces invalid bytes with U+FFFD; parsing the quoted text back removes the quotes
    // and escapes that dumping added.
    const std::string quoted = Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return Json::parse(quoted).get<std::string>();
}

// The test for "ok" comes first so that a handler can return a failure of its own. A bare value
// such as 7 becomes {"ok": true, "result": 7}.
Json Answer(Json result) {
    if (result.is_object() && result.contains("ok"))
        return result;
    if (result.is_null())
        return Console::Ok();
    if (!result.is_object())
        return Console::Ok(Json{{"result", std::move(result)}});
    return Console::Ok(std::move(result));
}

}  // namespace

bool Console::Register(std::string name, std::string help, ConsoleHandler handler) {
    if (name.empty() || !handler) {
        Log::Error("Console command \"{0}\" not registered: it needs a name and a handler", name);
        return false;
    }
    auto& commands = Registry();
    if (commands.contains(name)) {
        Log::Error("Console command \"{0}\" is registered twice; the first one stays", name);
        return false;
    }
    // The name is copied here because the next statement moves the original into the map's key.
    ConsoleCommand command{name, std::move(help), std::move(handler)};
    commands.emplace(std::move(name), std::move(command));
    return true;
}

bool Console::Unregister(const std::string& name) {
    return Registry().erase(name) > 0;
}

// The pointer leads into the table: it survives changes to other commands but dangles once this
// one is unregistered.
const ConsoleCommand* Console::Find(const std::string& name) {
    auto& commands = Registry();
    auto it = commands.find(name);
    return it == commands.end() ? nullptr : &it->second;
}

std::vector<ConsoleCommand> Console::Commands() {
    std::vector<ConsoleCommand> out;
    for (const auto& [name, command] : Registry()) out.push_back(command);
    return out;
}

Json Console::Ok(Json members) {
    Json answer = Json::object();
    answer["ok"] = true;
    if (members.is_object()) {
        for (auto it = members.begin(); it != members.end(); ++it) {
            // An "ok" among the members is skipped, so it cannot turn this answer into a failure.
            if (it.key() != "ok")
                answer[it.key()] = std::move(it.value());
        }
    }
    return answer;
}

Json Console::Fail(std::string_view message) {
    Json answer = Json::object();
    answer["ok"] = false;
    answer["error"] = ValidText(message);
    return answer;
}

Json Console::Execute(const Json& command, World& world) {
    if (!command.is_object())
        return Fail("a command is a JSON object such as {\"cmd\":\"help\"}");
    const auto cmd = command.find("cmd");
    if (cmd == command.end())
        return Fail("the command has no \"cmd\" member");
    if (!cmd->is_string())
        return Fail("\"cmd\" must be a string, found " + DescribeJson(*cmd));
    const std::string name = cmd->get<std::string>();
    const ConsoleCommand* found = Find(name);
    if (found == nullptr)
        return Fail("unknown command \"" + name + "\"; \"help\" lists the commands");
    // A copy: the handler may register or unregister commands, its own included.
    const ConsoleHandler handler = found->handler;
    // ConsoleError and Json::exception both derive from std::exception, so their branches must
    // stay ahead of the general one.
    try {
        return Answer(handler(command, world));
    } catch (const ConsoleError& e) {
        return Fail(e.message());
    } catch (const Json::exception& e) {
        return Fail(name + ": " + WithoutJsonExceptionCode(e.what()));
    } catch (const std::exception& e) {
        return Fail(name + " failed: " + e.what());
    } catch (...) {
        return Fail(name + " failed");
    }
}

Json Console::ExecuteLine(std::string_view line, World& world) {
    Json command;
    if (auto error = TryParseJson(line, command))
        return Fail("bad JSON: " + *error);
    return Execute(command, world);
}

bool Console::IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The indent of -1 puts everything on one line, and line breaks inside strings are escaped.
std::string Console::ToLine(const Json& answer) {
    // Log messages and object names may hold bytes that are not UTF-8; they must not cost the answer.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

double Console::CheckFrameTime(double seconds, const char* member) {
    // The error message prints the limit as a whole number, so a limit with a fraction must not
    // compile.
    static_assert(World::kMaxDeltaTime == static_cast<long long>(World::kMaxDeltaTime));
    // Held to a float's resolution too: the frame's deltaTime is a float, and 1e-50 s would be a frame of 0.
    if (!(seconds > 0 && seconds <= World::kMaxDeltaTime && static_cast<float>(seconds) > 0)) {
        throw ConsoleError("\"" + std::string(member) +
                           "\" must be a frame time in seconds, above 0 and at most " +
                           std::to_string(static_cast<long long>(World::kMaxDeltaTime)));
    }
    return seconds;
}

void Console::RefuseNumber(const char* member, const char* expected, const Json& found) {
    throw ConsoleError("\"" + std::string(member) + "\": expected " + expected + ", found " +
                       DescribeJson(found));
}

std::string Console::DescribeArgumentError(const ContentReport& report) {
    // The first error alone is told. front() needs a report that holds at least one.
    const ContentError& e = report.Errors().front();
    std::string where = e.path.empty() ? e.field : e.path + "." + e.field;
    if (where.empty())
        return "the arguments: expected " + e.expected + ", found " + e.found;
    return "\"" + where + "\": expected " + e.expected + ", found " + e.found;
}

}  // namespace Engine
