#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace Engine {

// The world's sound: one back end (silent until a device is asked for), the music by clip name
// (content/music/<clip>.ogg) and effects by clip name (content/sounds/<clip>.ogg). It counts the effects
// it started, for tests and the console.
class Audio : public WorldSystem {
public:
    explicit Audio(World& world);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    FramePhase Phase() const override { return FramePhase::Timers; }
    void Step(World&) override {}

    static Audio& Of(World& world) { return world.System<Audio>(); }

    // Takes the back end over; the volume and the music of the one before carry over to it.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Plays through the machine's sound device from now on. Without one it logs why and stays silent;
    // false then.
    bool UseDevice();
    const AudioBackend& backend() const { return *backend_; }

    void SetMasterVolume(float volume);  // held to [0, 1]
    float masterVolume() const { return backend_->masterVolume(); }

    // Starts the clip from its beginning in place of any other music. A clip that cannot be read is
    // reported once, and the music stays stopped.
    bool PlayMusic(const std::string& clip, bool loop);
    void StopMusic();
    // The clip that plays now; empty when none does.
    std::string playingMusic() const;
    // Counts the music's starts, so that a source can tell whether the stream is still the one it started.
    std::uint64_t musicStarts() const { return musicStarts_; }

    bool PlayEffect(const std::string& clip);
    int EffectCount(const std::string& clip) const;
    const std::map<std::string, int>& effectCounts() const { return effectCounts_; }

    static std::string MusicFile(const std::string& clip);
    static std::string EffectFile(const std::string& clip);

private:
    bool StartMusic();
    void ReportOnce(const std::string& file, const std::string& error);

    std::unique_ptr<AudioBackend> backend_;
    std::string music_;
    bool loop_ = true;
    std::uint64_t musicStarts_ = 0;
    std::map<std::string, int> effectCounts_;
    std::set<std::string> reported_;
};

}  // namespace Engine
