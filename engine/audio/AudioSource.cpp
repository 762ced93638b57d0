/*
 * Plays music through the world's Audio and keeps the number of its own start as its claim to the
 * one stream.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine {

void AudioSource::Play() {
    Audio& audio = Audio::Of(world());
    start_ = audio.PlayMusic(clip, loop) ? audio.musicStarts() : 0;
}

void AudioSource::Stop() {
    if (isPlaying())
        Audio::Of(world()).StopMusic();
    start_ = 0;
}

bool AudioSource::isPlaying() const {
    // Another source may have taken the stream since.
    const Audio* audio = world().FindSystem<Audio>();
    // If one source starts as 1 and another as 2, the first no longer matches, so its Stop leaves
    // the music alone.
    return start_ != 0 && audio != nullptr && audio->musicStarts() == start_ &&
           !audio->playingMusic().empty();
}

void AudioSource::OnDisable() {
    Stop();
}

APIARY_REGISTER_COMPONENT(AudioSource);

}  // namespace Engine
