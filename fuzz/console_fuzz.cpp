// The automation console reads lines from whoever drives it: any line must get one answer, as a JSON
// object with "ok", and never crash. The world has no scene, so commands answer what is missing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::World world;
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);  // a warning per missing service would drown the fuzzer
        return true;
    }();
    (void)quiet;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const Engine::Json answer = Engine::Console::ExecuteLine(line, world);
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean())
        std::abort();
    (void)Engine::Console::ToLine(answer);
    return 0;
}
