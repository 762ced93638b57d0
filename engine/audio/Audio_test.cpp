/*
 * Tests Audio with its sources and listener, on the silent back end and on SDL's dummy driver. The
 * fixture points the content root at a temporary folder with two copied clips, so that clip names
 * resolve there, and captures the log so that the tests can check what was reported and how often.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/testing/TempFolder.h"

namespace Engine {
namespace {

// Copies a clip of the shipped content into the test's content folder under another name.
void CopyClip(const std::string& from, const std::filesystem::path& to) {
    // copy_file does not create missing folders, so the target's folder has to be made first.
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::filesystem::path(APIARY_TEST_CONTENT_DIR) / from, to);
}

// A content folder with one music clip and one effect, and the driver that the test asks SDL for.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept for TearDown, since the content root is static and would otherwise still name the
        // temporary folder after the test.
        previousRoot_ = Content::Root();
        Content::SetRoot(folder_.path().string());
        CopyClip("music/meadow.ogg", folder_.path() / "music" / "tune.ogg");
        CopyClip("sounds/tap.ogg", folder_.path() / "sounds" / "ping.ogg");
    }
    void TearDown() override {
        Content::SetRoot(previousRoot_);
        // The environment belongs to the whole process, so a driver chosen by one test would carry
        // over to the next.
        unsetenv("SDL_AUDIODRIVER");
    }

    Testing::TempFolder folder_{"apiary-audio"};
    std::string previousRoot_;
    LogCapture log_;
    World world_;
};

TEST_F(AudioTest, SilentBackEndKeepsTheStateOfADevice) {
    Audio& audio = Audio::Of(world_);
    EXPECT_EQ(audio.backend().name(), "silent");
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    // Out of range on purpose: -3 is clamped to 0, while the 0.5 set after it is kept as it is.
    audio.SetMasterVolume(-3);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.0f);
    audio.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.5f);

    EXPECT_TRUE(audio.PlayMusic("tune", true));
    EXPECT_EQ(audio.playingMusic(), "tune");
    audio.StopMusic();
    EXPECT_EQ(audio.playingMusic(), "");

    EXPECT_TRUE(audio.PlayEffect("ping"));
    EXPECT_TRUE(audio.PlayEffect("ping"));
    EXPECT_EQ(audio.EffectCount("ping"), 2);
    EXPECT_TRUE(log_.Messages(LogLevel::Warning).empty());
}

TEST_F(AudioTest, AMissingClipIsReportedOnceAndNothingPlays) {
    Audio& audio = Audio::Of(world_);
    // Music has to be playing first, so that the check after the failed start shows that the
    // earlier tune was stopped.
    ASSERT_TRUE(audio.PlayMusic("tune", true));
    EXPECT_FALSE(audio.PlayMusic("nothing", true));
    EXPECT_EQ(audio.playingMusic(), "");
    EXPECT_FALSE(audio.PlayEffect("gone"));
    // The second failure adds no warning, because the path is already in the reported set, and a
    // failed effect is not counted as played.
    EXPECT_FALSE(audio.PlayEffect("gone"));
    EXPECT_EQ(audio.EffectCount("gone"), 0);
    const std::string effectFile = Audio::EffectFile("gone");
    EXPECT_EQ(log_.Count(LogLevel::Warning, "Audio: cannot play " + effectFile + ": no such file"), 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, Audio::MusicFile("nothing")));
}

TEST_F(AudioTest, WithoutADeviceTheGameStaysSilentAndSaysWhy) {
    // A driver name that SDL does not know makes opening fail even on a machine that has a sound
    // card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio& audio = Audio::Of(world_);
    audio.SetMasterVolume(0.25f);
    ASSERT_TRUE(audio.PlayMusic("tune", true));
    EXPECT_FALSE(audio.UseDevice());
    EXPECT_EQ(audio.backend().name(), "silent");
    // UseDevice returns before SetBackend when opening fails, so the silent back end goes on with
    // its music and volume untouched.
    EXPECT_EQ(audio.playingMusic(), "tune");
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.25f);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Audio: no sound device ("));
    EXPECT_TRUE(log_.Messages(LogLevel::Warning).empty());
}

// SDL's dummy driver consumes the mix like a sound card would, without one.
TEST_F(AudioTest, TheMixerPlaysOnTheDummyDeviceAndTakesOverTheState) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio& audio = Audio::Of(world_);
    // Differs from the starting volume of 1, so the check after the switch shows that the value
    // was carried over.
    audio.SetMasterVolume(0);
    ASSERT_TRUE(audio.PlayMusic("tune", true));
    ASSERT_TRUE(audio.UseDevice());
    EXPECT_EQ(audio.backend().name(), "SDL_mixer (dummy)");
    EXPECT_EQ(audio.playingMusic(), "tune");  // carried over, and playing on the mixer now
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.0f);

    audio.SetMasterVolume(1);
    audio.StopMusic();
    EXPECT_EQ(audio.playingMusic(), "");  // at once, not at the next mix
    EXPECT_TRUE(audio.PlayMusic("tune", false));
    EXPECT_EQ(audio.playingMusic(), "tune");
    EXPECT_TRUE(audio.PlayEffect("ping"));
    EXPECT_EQ(audio.EffectCount("ping"), 1);
    EXPECT_FALSE(audio.PlayMusic("nothing", true));
    EXPECT_EQ(audio.playingMusic(), "");
    // The one warning is for the missing clip; neither the switch of back ends nor the clips that
    // played gave any.
    EXPECT_EQ(log_.Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(AudioTest, SourcesShareTheOneMusicStreamAndTheListenerSetsTheVolume) {
    GameObject& object = world_.CreateObject("Sound");
    auto& listener = object.AddComponent<AudioListener>();
    auto& first = object.AddComponent<AudioSource>();
    first.clip = "tune";
    GameObject& other = world_.CreateObject("Other");
    auto& second = other.AddComponent<AudioSource>();
    second.clip = "tune";

    listener.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Audio::Of(world_).masterVolume(), 0.5f);
    EXPECT_FLOAT_EQ(listener.volume(), 0.5f);

    // The first source holds start 1 until the second raises the count to 2; both name the same
    // clip, so only the number tells them apart.
    first.Play();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
    second.Play();
    first.Stop();  // it no longer holds the stream: the other goes on
    EXPECT_TRUE(second.isPlaying());
    // Deactivating the object disables its source, and OnDisable then stops the music that the
    // source still holds.
    other.SetActive(false);
    EXPECT_FALSE(second.isPlaying());
    EXPECT_EQ(Audio::Of(world_).playingMusic(), "");
}

}  // namespace
}  // namespace Engine
