#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace Engine {
class World;
}

// The apiary program: reads its options, sets up content, the preference store and the scene, and runs
// headless, the demo or the automation console. Returns the exit code: 0 when done, 1 when the game could
// not start, 2 for a bad command line.
int RunApp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Answers every command of `in` on `out`, one line each, until a quit or the end of the input. Blank lines
// are skipped.
void RunConsole(Engine::World& world, std::istream& in, std::ostream& out);
