#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/ContentError.h"
#include "engine/data/Json.h"

namespace Engine {

class World;

// Thrown by a command handler to answer with an error; the message becomes the answer's "error". The message
// is kept whole: what() stops at a NUL byte, and a name sent with one must come back as it was sent.
class ConsoleError : public std::runtime_error {
public:
    explicit ConsoleError(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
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
    // the wrong type throws a ConsoleError that names it. A command asks exactly where a saved document is
    // read leniently: an integer member takes no fraction (1.5 frames is a mistake, not 1) and no number
    // beyond its type (2^63 written as 9223372036854775808.0), and a float member no number beyond a float.
    template <class T>
    static T ReadArgs(const Json& args) {
        T record{};
        ExactNumbers check{args};
        record.Visit(check);
        ContentReport report;
        if (!FromJson(args, record, report))
            throw ConsoleError(DescribeArgumentError(report));
        return record;
    }

    // One answer as the single line it is sent on.
    static std::string ToLine(const Json& answer);

    // A frame time a command may step: above 0 and at most World::kMaxDeltaTime; anything else throws a
    // ConsoleError that names `member` and the limit.
    static double CheckFrameTime(double seconds, const char* member = "dt");

private:
    static std::string DescribeArgumentError(const ContentReport& report);
    [[noreturn]] static void RefuseNumber(const char* member, const char* expected, const Json& found);

    template <class F>
    struct Unwrapped {
        using type = F;
    };
    template <class F>
    struct Unwrapped<std::optional<F>> {
        using type = F;
    };

    // Looks at the numbers given for a record's integer and float members before the record reads them.
    struct ExactNumbers {
        const Json& args;
        template <class F, class... Options>
        void operator()(const char* name, F&, Options&&...) {
            using V = typename Unwrapped<F>::type;
            constexpr bool integer = std::is_integral_v<V> && !std::is_same_v<V, bool>;
            if constexpr (integer || std::is_same_v<V, float>) {
                const auto it = args.find(name);
                if (it == args.end() || !it->is_number_float())
                    return;  // exact integers are range-checked by the reader itself
                const double d = it->template get<double>();
                if constexpr (integer) {
                    // The bounds are powers of two, so they are exact as doubles (max() is not).
                    const double top = std::ldexp(1.0, std::numeric_limits<V>::digits);
                    const double bottom = std::is_signed_v<V> ? -top : 0.0;
                    if (d != std::trunc(d))
                        RefuseNumber(name, "an integer", *it);
                    if (!(d >= bottom && d < top))
                        RefuseNumber(name, "an integer in range", *it);
                } else if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
                    RefuseNumber(name, "a number within the range of a float", *it);
                }
            }
        }
    };
};

}  // namespace Engine
