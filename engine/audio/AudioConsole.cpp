// The console's view of the sound: which back end plays, the master volume, the music and how many of
// each effect have played, so a scripted run can check what a player would hear.

#include "engine/audio/Audio.h"
#include "engine/console/Console.h"

namespace {

Engine::Json Describe(const Engine::Json&, Engine::World& world) {
    const Engine::Audio& audio = Engine::Audio::Of(world);
    Engine::Json effects = Engine::Json::object();
    for (const auto& [clip, count] : audio.effectCounts()) effects[clip] = count;
    return Engine::Json{{"backend", audio.backend().name()},
                        {"masterVolume", audio.masterVolume()},
                        {"music", audio.playingMusic()},
                        {"effects", effects}};
}

[[maybe_unused]] const bool registered = Engine::Console::Register(
    "audio",
    "The sound: back end, master volume, the music that plays (empty: none) and the effects played so far: "
    "{\"cmd\":\"audio\"}.",
    Describe);

}  // namespace
