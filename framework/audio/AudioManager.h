#pragma once

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::Settings {
class SettingsManager;
}

namespace Modules::Framework::Audio {

// Applies the player's sound and music settings: the listener's master volume is 1 while sound is on and
// 0 while it is off, and the background music plays only while both are on. It follows every change of the
// two settings as it is written, so the music stops in the frame the player turns it off.
class AudioManager : public Services::ServiceBehaviour {
public:
    static constexpr const char* kSoundKey = "settings_sound";
    static constexpr const char* kMusicKey = "settings_music";

    Engine::ObjectRef<Engine::AudioSource> audioBackgroundMusic{Engine::kOptionalRef};

    void Start() override;

    Engine::AudioListener* audioListener() const { return audioListener_.Get(); }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("audioBackgroundMusic", audioBackgroundMusic);
    }

private:
    void OnSettingChanged(const std::string& key);
    void UpdateVolume();
    void UpdateMusic();

    Engine::Ref<Engine::AudioListener> audioListener_;
    Engine::Ref<Settings::SettingsManager> settings_;
};

}  // namespace Modules::Framework::Audio
