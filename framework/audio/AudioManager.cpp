/*
 * Keeps the listener's volume and the background music in line with the stored settings. Start
 * finds the settings service and the listener, subscribes to changes and applies the current state
 * once; after that each change of a relevant key reruns the matching update.
 */
#include "framework/audio/AudioManager.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Audio {

void AudioManager::Start() {
    settings_ = Services::ServiceContainer::Get<Settings::SettingsManager>();
    // Both references are fetched only here, so a listener that appears later is not picked up.
    audioListener_ = world().FindObjectOfType<Engine::AudioListener>();
    if (Settings::SettingsManager* settings = settings_.Get())
        settings->onChange.Add([this](const std::string& key) { OnSettingChanged(key); }, this);
    UpdateVolume();
    UpdateMusic();
}

void AudioManager::OnSettingChanged(const std::string& key) {
    if (key == kSoundKey) {
        UpdateVolume();
        // Music depends on the sound setting too, so it is reevaluated here, while the music key
        // leaves the volume alone.
        UpdateMusic();
    } else if (key == kMusicKey) {
        UpdateMusic();
    }
}

void AudioManager::UpdateVolume() {
    const Settings::SettingsManager* settings = settings_.Get();
    Engine::AudioListener* listener = audioListener_.Get();
    if (settings == nullptr || listener == nullptr)
        return;
    listener->SetVolume(settings->IsSettingEnabled(kSoundKey) ? 1.0f : 0.0f);
}

void AudioManager::UpdateMusic() {
    const Settings::SettingsManager* settings = settings_.Get();
    Engine::AudioSource* music = audioBackgroundMusic.Get();
    if (settings == nullptr || music == nullptr)
        return;
    if (settings->IsSettingEnabled(kMusicKey) && settings->IsSettingEnabled(kSoundKey)) {
        // Already playing: it goes on where it is rather than starting over.
        if (!music->isPlaying())
            music->Play();
    } else {
        music->Stop();
    }
}

APIARY_REGISTER_COMPONENT(AudioManager);

}  // namespace Modules::Framework::Audio
