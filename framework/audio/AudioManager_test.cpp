#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "framework/settings/testing/SettingsWorld.h"

namespace Modules::Framework::Audio {
namespace {

constexpr float kFrame = 0.016f;

// The settings service, a listener and the music source of the shipped content, with the stored sound
// and music settings the case asks for.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() { Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR); }
    ~AudioManagerTest() override { Engine::Content::SetRoot(previousRoot_); }

    AudioManager& Build(bool sound, bool music, bool withSource = true) {
        game.store.SetInt(AudioManager::kSoundKey, sound ? 1 : 0);
        game.store.SetInt(AudioManager::kMusicKey, music ? 1 : 0);
        auto& manager = game.AddService<AudioManager>("Audio", [&](AudioManager& m) {
            m.gameObject().AddComponent<Engine::AudioListener>();
            if (withSource) {
                auto& source = m.gameObject().AddComponent<Engine::AudioSource>();
                source.clip = "meadow";
                m.audioBackgroundMusic.Set(&source);
            }
        });
        game.world.Step(kFrame);
        return manager;
    }
    Engine::Audio& audio() { return Engine::Audio::Of(game.world); }
    bool playing() { return audio().playingMusic() == "meadow"; }

    std::string previousRoot_ = Engine::Content::Root();
    Engine::LogCapture log;
    Settings::Testing::SettingsWorld game;
};

TEST_F(AudioManagerTest, StartsWithTheStoredSettings) {
    // sound, music -> master volume, music playing; one manager after the other in the same scene
    for (const auto& [sound, music, volume, plays] :
         {std::tuple{true, true, 1.0f, true}, std::tuple{false, true, 0.0f, false},
          std::tuple{true, false, 1.0f, false}, std::tuple{false, false, 0.0f, false}}) {
        AudioManager& manager = Build(sound, music);
        EXPECT_FLOAT_EQ(audio().masterVolume(), volume) << sound << music;
        EXPECT_EQ(playing(), plays) << sound << music;
        EXPECT_EQ(manager.audioListener(), manager.gameObject().GetComponent<Engine::AudioListener>());
        game.world.Destroy(manager.gameObject());
        game.world.Step(kFrame);
        EXPECT_FALSE(playing());  // a source that goes takes its music with it
    }
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

TEST_F(AudioManagerTest, FollowsEveryWriteOfTheTwoSettingsAtOnce) {
    Build(true, true);
    Settings::SettingsManager& settings = *game.settings;
    const auto starts = audio().musicStarts();
    settings.SetSettingEnabled(AudioManager::kMusicKey, true);  // already playing: it goes on
    EXPECT_EQ(audio().musicStarts(), starts);
    EXPECT_TRUE(playing());

    settings.SetSettingEnabled(AudioManager::kMusicKey, false);
    EXPECT_FALSE(playing());
    EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
    settings.SetSettingEnabled(AudioManager::kMusicKey, true);
    EXPECT_TRUE(playing());

    settings.SetSettingEnabled(AudioManager::kSoundKey, false);
    EXPECT_FALSE(playing());
    EXPECT_FLOAT_EQ(audio().masterVolume(), 0.0f);
    settings.SetSettingEnabled(AudioManager::kMusicKey, true);  // music on while sound is off
    EXPECT_FALSE(playing());
    settings.SetValue("settings_language", "10");  // another key changes nothing
    EXPECT_FALSE(playing());
    EXPECT_FLOAT_EQ(audio().masterVolume(), 0.0f);

    settings.SetSettingEnabled(AudioManager::kSoundKey, true);
    EXPECT_TRUE(playing());
    EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
}

TEST_F(AudioManagerTest, WithoutASourceOnlyTheVolumeFollowsAndWithoutSettingsNothingDoes) {
    Build(false, true, /*withSource=*/false);
    EXPECT_FLOAT_EQ(audio().masterVolume(), 0.0f);
    game.settings->SetSettingEnabled(AudioManager::kSoundKey, true);
    EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
    EXPECT_EQ(audio().playingMusic(), "");

    // Without the settings service the volume and the music stay as they are.
    game.world.Destroy(game.settings->gameObject());
    game.world.Step(kFrame);
    audio().SetMasterVolume(0.5f);
    Build(true, true);
    EXPECT_FLOAT_EQ(audio().masterVolume(), 0.5f);
    EXPECT_EQ(audio().playingMusic(), "");
}

}  // namespace
}  // namespace Modules::Framework::Audio
