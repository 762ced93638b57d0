#pragma once

#include <string>

namespace Engine {

// Where the game's sound goes: a master volume, one music stream and one-shot effects. Files are full
// paths; the Audio system turns clip names into them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A short name for logs and the console: "silent", or "SDL_mixer (<driver>)".
    virtual std::string name() const = 0;

    // 0 (muted) to 1 (full); it covers the music and the effects alike.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;

    // Plays the file from its beginning in place of any other music, looped or once. False, with the
    // reason, when it cannot be read (the music then stays stopped).
    virtual bool PlayMusic(const std::string& file, bool loop, std::string& error) = 0;
    virtual void StopMusic() = 0;
    // The file that plays now; empty when none does.
    virtual std::string playingMusic() const = 0;

    // Starts the effect alongside whatever plays. False, with the reason, when it cannot be read.
    virtual bool PlayEffect(const std::string& file, std::string& error) = 0;
};

}  // namespace Engine
