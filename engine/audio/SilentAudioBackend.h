#pragma once

#include "engine/audio/AudioBackend.h"

namespace Engine {

// The back end where there is no sound device (headless runs, CI, a machine without audio): it keeps the
// state a device would have (volume, which music plays) and checks that the files exist, so the game and
// its tests behave the same with and without one. Music plays until it is stopped, looped or not: there is
// no decoder here to tell when a single play would end.
class SilentAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    void SetMasterVolume(float volume) override { volume_ = volume; }
    float masterVolume() const override { return volume_; }
    bool PlayMusic(const std::string& file, bool loop, std::string& error) override;
    void StopMusic() override { music_.clear(); }
    std::string playingMusic() const override { return music_; }
    bool PlayEffect(const std::string& file, std::string& error) override;

private:
    float volume_ = 1;
    std::string music_;
};

}  // namespace Engine
