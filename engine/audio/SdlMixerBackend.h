#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace Engine {

// Sound through SDL_mixer on the machine's audio device. Music and effects are decoded once per file and
// kept while the back end lives.
class SdlMixerBackend : public AudioBackend {
public:
    // Opens the default audio device; null, with SDL's reason, when there is none (SDL_AUDIODRIVER picks the
    // driver, "dummy" or "disk" for tests).
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string name() const override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override { return volume_; }
    bool PlayMusic(const std::string& file, bool loop, std::string& error) override;
    void StopMusic() override;
    std::string playingMusic() const override;
    bool PlayEffect(const std::string& file, std::string& error) override;

private:
    SdlMixerBackend() = default;
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    float volume_ = 1;
    std::string music_;
    std::map<std::string, std::unique_ptr<_Mix_Music, MusicDeleter>> musics_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
};

}  // namespace Engine
