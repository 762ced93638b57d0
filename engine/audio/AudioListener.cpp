/*
 * Keeps no volume of its own: both methods go to the world's Audio, so its listeners share one
 * value.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine {

float AudioListener::volume() const {
    return Audio::Of(world()).masterVolume();
}

void AudioListener::SetVolume(float volume) {
    Audio::Of(world()).SetMasterVolume(volume);
}

APIARY_REGISTER_COMPONENT(AudioListener);

}  // namespace Engine
