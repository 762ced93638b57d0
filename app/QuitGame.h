#pragma once

namespace Engine {
class World;
}

// Ends a run the one way every run ends: frames or seconds done, the window closed, an interrupt, the
// console's quit or the end of its input. The player counts as active until now (the idle-income refresh
// that otherwise runs every five seconds, so that the next start measures the time away from here; it
// leaves an absence income that is still waiting to be collected alone), then the quit notification goes
// out, on which the save store saves. A world that has quit already is left as it is.
void QuitGame(Engine::World& world);
