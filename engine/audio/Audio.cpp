/*
 * Stands between the game and a replaceable back end: clip names become content paths here, and
 * the back end plays the files. The clip and loop flag of the last music request are kept, so that
 * the music can be started again on a new back end.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/data/Content.h"

namespace Engine {

Audio::Audio(World&) : backend_(std::make_unique<SilentAudioBackend>()) {}

Audio::~Audio() = default;

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend)
        return;
    // Both are read before the old back end is stopped and destroyed; after StopMusic it could no
    // longer tell that music was playing.
    const float volume = backend_->masterVolume();
    const bool playing = !backend_->playingMusic().empty();
    backend_->StopMusic();
    backend_ = std::move(backend);
    backend_->SetMasterVolume(volume);
    if (playing)
        StartMusic();  // the same music going on: whoever started it still holds it
}

bool Audio::UseDevice() {
    std::string why;
    std::unique_ptr<SdlMixerBackend> device = SdlMixerBackend::Open(why);
    if (!device) {
        Log::Info("Audio: no sound device ({0}); the game plays silently", why);
        return false;
    }
    Log::Info("Audio: playing through {0}", device->name());
    SetBackend(std::move(device));
    return true;
}

void Audio::SetMasterVolume(float volume) {
    backend_->SetMasterVolume(std::clamp(volume, 0.0f, 1.0f));
}

bool Audio::PlayMusic(const std::string& clip, bool loop) {
    music_ = clip;
    loop_ = loop;
    // Counted even when the start fails, so a source that held the stream before no longer matches
    // the count.
    ++musicStarts_;
    return StartMusic();
}

// Apart from PlayMusic so that SetBackend can restart the music without raising musicStarts_,
// which would take the stream from the source that holds it.
bool Audio::StartMusic() {
    const std::string file = MusicFile(music_);
    std::string error;
    if (backend_->PlayMusic(file, loop_, error))
        return true;
    ReportOnce(file, error);
    return false;
}

void Audio::StopMusic() {
    backend_->StopMusic();
}

// The back end only tells whether something plays; the name comes from music_, which stays set
// after a stop.
std::string Audio::playingMusic() const {
    return backend_->playingMusic().empty() ? std::string() : music_;
}

bool Audio::PlayEffect(const std::string& clip) {
    const std::string file = EffectFile(clip);
    std::string error;
    if (!backend_->PlayEffect(file, error)) {
        ReportOnce(file, error);
        return false;
    }
    ++effectCounts_[clip];
    return true;
}

int Audio::EffectCount(const std::string& clip) const {
    const auto found = effectCounts_.find(clip);
    return found == effectCounts_.end() ? 0 : found->second;
}

std::string Audio::MusicFile(const std::string& clip) {
    return Content::File("music", clip, ".ogg");
}

std::string Audio::EffectFile(const std::string& clip) {
    return Content::File("sounds", clip, ".ogg");
}

void Audio::ReportOnce(const std::string& file, const std::string& error) {
    // An effect plays on every tap: one warning per file is enough to find the fault.
    if (reported_.insert(file).second)
        Log::Warning("Audio: cannot play {0}: {1}", file, error);
}

}  // namespace Engine
