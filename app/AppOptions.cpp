#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "engine/data/Assets.h"

namespace {

bool ParseInteger(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

}  // namespace

std::string AppUsage() {
    return "usage: apiary [options]\n"
           "  (no option)        play in a window; without a display, the headless demo\n"
           "  --headless         run without a window\n"
           "  --offscreen        run without a window, drawing every frame into memory\n"
           "  --screenshot FILE  write the last frame drawn as a PNG (in the window or with --offscreen)\n"
           "  --frames N         run N frames, then quit\n"
           "  --seconds S        run S seconds of game time (in the window, real seconds), then quit\n"
           "  --dt SECONDS       frame time (default 1/60; the window uses the real one)\n"
           "  --scene NAME       the scene to start with, from content/scenes/NAME.json (default splash, "
           "which loads main)\n"
           "  --content DIR      the content folder (else $APIARY_CONTENT, else the source tree's content/)\n"
           "  --store FILE       the preference store (else $APIARY_STORE, else the user's data folder)\n"
           "  --demo             play the scene for a while headless and report what ran\n"
           "  --console          automation console: JSON commands on standard input, answers on standard\n"
           "                     output, one per line (see docs/automation.md)\n"
           "  --script FILE      the console, with its commands read from FILE\n"
           "  --help             this text\n";
}

AppOptionsResult ParseAppOptions(const std::vector<std::string>& args) {
    AppOptionsResult result;
    AppOptions& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    const std::map<std::string, bool*> flags = {{"--help", &o.help},         {"-h", &o.help},
                                                {"--headless", &o.headless}, {"--demo", &o.demo},
                                                {"--console", &o.console},   {"--offscreen", &o.offscreen}};
    // Each takes one value and answers with an error message, or an empty one when the value is good.
    const std::map<std::string, std::function<std::string(const std::string&)>> valued = {
        {"--frames",
         [&](const std::string& v) -> std::string {
             std::int64_t n = 0;
             if (!ParseInteger(v, n) || n < 0)
                 return "--frames needs a whole number of frames, 0 or more";
             o.frames = n;
             return {};
         }},
        {"--seconds",
         [&](const std::string& v) -> std::string {
             double s = 0;
             if (!ParseNumber(v, s) || s < 0)
                 return "--seconds needs a number of seconds, 0 or more";
             o.seconds = s;
             return {};
         }},
        {"--dt",
         [&](const std::string& v) -> std::string {
             double dt = 0;
             if (!ParseNumber(v, dt) || dt <= 0 || dt > std::numeric_limits<float>::max()) {
                 return "--dt needs a frame time in seconds, above 0";
             }
             o.deltaTime = static_cast<float>(dt);
             if (o.deltaTime <= 0)
                 return "--dt needs a frame time in seconds, above 0";
             return {};
         }},
        {"--scene",
         [&](const std::string& v) -> std::string {
             if (!Engine::Assets::IsSafeName(v))
                 return "--scene needs a scene name inside the content folder";
             o.scene = v;
             return {};
         }},
        {"--content",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--content needs a folder";
             o.content = v;
             return {};
         }},
        {"--store",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--store needs a file";
             o.store = v;
             return {};
         }},
        {"--script",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--script needs a file";
             o.script = v;
             return {};
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--screenshot needs a file";
             o.screenshot = v;
             return {};
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.erase(eq);
        }
        if (auto f = flags.find(name); f != flags.end()) {
            if (inlineValue)
                return fail(name + " takes no value");
            *f->second = true;
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            return fail(name.starts_with("-") ? "unknown option " + name : "unexpected argument " + name);
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return fail(name + " needs a value");
        }
        if (std::string error = v->second(value); !error.empty())
            return fail(error + " (got \"" + value + "\")");
    }

    if (o.frames && o.seconds)
        return fail("give --frames or --seconds, not both");
    const bool console = o.console || o.script.has_value();
    if (console && o.demo)
        return fail("--demo and the console do not go together");
    if (console && (o.frames || o.seconds)) {
        return fail("--frames and --seconds do not apply to the console; send it step commands");
    }
    if (o.offscreen && (o.headless || o.demo || console))
        return fail("--offscreen does not go with --headless, --demo or the console");
    if (o.screenshot && !o.offscreen && (o.headless || o.demo || console))
        return fail("--screenshot needs the window or --offscreen");
    return result;
}
