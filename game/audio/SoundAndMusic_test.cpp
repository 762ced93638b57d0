// The game's sound over the shipped main scene, driven the way a player drives it: the settings button of
// the worker-zone screen, the sound and music switches of the settings popup, and the purchases,
// collections and level-ups that make the effects.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "framework/audio/AudioManager.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/settings/SettingsButton.h"
#include "framework/settings/SettingsItemSwitch.h"
#include "framework/settings/SettingsManager.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/managers/BoosterManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::Audio {
namespace {

using Framework::Audio::AudioManager;
using Framework::Services::ServiceContainer;

constexpr float kFrame = 1.0f / 60;
constexpr std::int32_t kZone = 2;
constexpr std::int32_t kHoney = 1;

// Runs the shipped scene with the worker-zone screen open, where the settings button is. The
// helpers go through real taps, so the tests cover the path from the control through the setting
// to the audio.
class SoundAndMusicTest : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    SoundAndMusicTest() : ShippedMainScene(kFrame) {}
    // The environment belongs to the whole process, so the driver chosen by one test must not
    // reach the next.
    ~SoundAndMusicTest() override { unsetenv("SDL_AUDIODRIVER"); }

    void SetUp() override {
        ASSERT_TRUE(loaded);
        settings = ServiceContainer::Get<Framework::Settings::SettingsManager>();
        ASSERT_NE(settings, nullptr);
        EnterZone();
    }

    // Also needed after a restart, which begins without this screen. The second of stepping lets
    // the mode change finish before anything is tapped.
    void EnterZone() {
        auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        ASSERT_NE(modes, nullptr);
        const Zone::DataObjects::ShowZoneGameModeArgs args(kZone);
        modes->SwitchTo("workerzone", &args);
        world->StepSeconds(1, kFrame);
    }

    Engine::Audio& audio() { return Engine::Audio::Of(*world); }
    bool MusicPlays() {
        // Asks both layers: the track the audio wants and whether the backend plays one. A track
        // that is wanted but was never started counts as not playing.
        return audio().playingMusic() == "meadow" && !audio().backend().playingMusic().empty();
    }

    // Opens the settings popup by its button on the worker-zone screen: the switch of `key` in it.
    Framework::Settings::SettingsItemSwitch* OpenSwitch(const std::string& key) {
        auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
        // An open popup is used as it is, so several flips in a row need only one tap on the
        // settings button.
        if (popups == nullptr || !popups->IsVisible("settings")) {
            auto* button = world->FindObjectOfType<Framework::Settings::SettingsButton>();
            // Failure is reported as null because gtest's ASSERT macros cannot be used in a
            // function that returns a value; callers assert on the result.
            if (button == nullptr || !TapControl(*button->buttonImage.Get()))
                return nullptr;
            world->StepSeconds(1, kFrame);  // its entry animation
        }
        for (auto* row : world->FindObjectsOfType<Framework::Settings::SettingsItemSwitch>()) {
            if (row->settingsKey == key)
                return row;
        }
        return nullptr;
    }
    // One tap of the switch's box; the state right after it is the state of that frame.
    void Flip(const std::string& key) {
        auto* row = OpenSwitch(key);
        ASSERT_NE(row, nullptr) << key;
        ASSERT_TRUE(TapControl(*row->checkButton.Get()));
    }

    Framework::Settings::SettingsManager* settings = nullptr;
};

TEST_F(SoundAndMusicTest, OnTheDeviceTheSwitchesOfThePopupStartAndStopTheMusicInTheFrame) {
    // Must come before UseDevice, since SDL picks its driver when it opens the audio. The dummy
    // driver needs no sound hardware, so the device path can run on any machine.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_TRUE(audio().UseDevice());
    EXPECT_EQ(audio().backend().name(), "SDL_mixer (dummy)");
    EXPECT_TRUE(MusicPlays());  // both settings are on by default
    EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);

    auto* music = OpenSwitch(AudioManager::kMusicKey);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->checkButton->isChecked());
    Flip(AudioManager::kMusicKey);
    EXPECT_FALSE(settings->IsSettingEnabled(AudioManager::kMusicKey));
    EXPECT_FALSE(MusicPlays());
    // The music switch leaves the master volume alone, so effects would still be heard; only the
    // sound switch brings it to 0.
    EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
    Flip(AudioManager::kMusicKey);
    EXPECT_TRUE(MusicPlays());

    Flip(AudioManager::kSoundKey);
    EXPECT_FALSE(settings->IsSettingEnabled(AudioManager::kSoundKey));
    // The sound switch stops the music as well, although the music setting itself is still on.
    EXPECT_FALSE(MusicPlays());
    EXPECT_FLOAT_EQ(audio().masterVolume(), 0.0f);
    // Music off and on again while the sound is off: it stays quiet.
    Flip(AudioManager::kMusicKey);
    Flip(AudioManager::kMusicKey);
    // The setting is stored as on even while nothing plays: music needs both switches, and this
    // one alone must not start it.
    EXPECT_TRUE(settings->IsSettingEnabled(AudioManager::kMusicKey));
    EXPECT_FALSE(MusicPlays());

    Flip(AudioManager::kSoundKey);
    // No tap on the music switch is needed here; turning the sound on starts the music because its
    // own setting is on.
    EXPECT_TRUE(MusicPlays());
    EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Audio:"));
}

TEST_F(SoundAndMusicTest, AfterARestartWithTheSoundOffEverythingStaysMuted) {
    // The silent backend still keeps track of the music it was given, so MusicPlays works without
    // a device.
    EXPECT_EQ(audio().backend().name(), "silent");  // no device asked for: the headless game
    EXPECT_TRUE(MusicPlays());
    Flip(AudioManager::kSoundKey);
    ASSERT_FALSE(MusicPlays());
    Restart();
    EnterZone();
    EXPECT_FALSE(settings == nullptr);
    EXPECT_FLOAT_EQ(audio().masterVolume(), 0.0f);
    EXPECT_FALSE(MusicPlays());
    // The popup must show the restored setting too, not only the audio obey it. One flip then
    // brings the music back, which proves that its own setting survived the restart as on.
    auto* sound = OpenSwitch(AudioManager::kSoundKey);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->checkButton->isChecked());
    Flip(AudioManager::kSoundKey);
    EXPECT_TRUE(MusicPlays());
}

TEST_F(SoundAndMusicTest, EffectsPlayOnTheirEventsOnlyWhileTheSoundIsOn) {
    auto* currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    auto* workers = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
    auto* queens = ServiceContainer::Get<WorkerZone::Managers::QueenManager>();
    auto* boosters = ServiceContainer::Get<WorkerZone::Managers::BoosterManager>();
    ASSERT_TRUE(currencies && workers && queens && boosters);
    // Large enough for the purchases of both passes below.
    currencies->Credit(kHoney, 1e12);  // the purchases below must be affordable; a credit alone is silent
    world->Step(kFrame);

    struct Case {
        const char* what;
        std::function<void()> act;
        const char* clip;
    };
    // Each action should cause exactly one clip. The lambdas capture by reference, which holds
    // because the managers' pointers outlive this list.
    const std::vector<Case> cases = {
        {"a button's tap", [&] { ASSERT_NE(OpenSwitch(AudioManager::kMusicKey), nullptr); }, "tap"},
        {"a worker bought", [&] { workers->BuildWorker(kZone); }, "purchase"},
        {"a booster charge", [&] { boosters->UseBooster(kZone); }, "collect"},
        {"the queen's level-up",
         [&] {
             queens->AddExperience(kZone, 1e9);
             queens->LevelUpQueen(kZone);
         },
         "levelup"},
    };
    // The same actions run in both passes, so the silent pass differs only in the setting.
    for (const bool soundOn : {true, false}) {
        settings->SetSettingEnabled(AudioManager::kSoundKey, soundOn);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (soundOn ? ", sound on" : ", sound off"));
            auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
            // OpenSwitch taps the button only while the popup is hidden; left open from an earlier
            // case, it would give no tap to count. The second of stepping also keeps late effects
            // of that case out of the next count.
            popups->HideAll();
            world->StepSeconds(1, kFrame);
            // A copy, not a reference: the counters keep growing, and the case is judged by the
            // difference.
            const auto before = audio().effectCounts();
            c.act();
            world->Step(kFrame);
            const auto after = audio().effectCounts();
            // Exactly the one effect, once; nothing at all with the sound off.
            for (const char* clip : {"tap", "purchase", "collect", "levelup"}) {
                // A clip that has not played yet has no entry, and at() would throw, so a missing
                // one counts as 0. With tap at 1 before and 2 after, this gives 1.
                const int played = (after.contains(clip) ? after.at(clip) : 0) -
                                   (before.contains(clip) ? before.at(clip) : 0);
                // The && binds tighter than ?:, so 1 is expected only for the case's own clip with
                // the sound on. The std::string makes this compare text, where two char pointers
                // would compare addresses.
                EXPECT_EQ(played, soundOn && std::string(clip) == c.clip ? 1 : 0) << clip;
            }
        }
    }
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Audio:"));
}

}  // namespace
}  // namespace Modules::Game::Audio
