/*
 * Exercises voices and clip loading on a mixer created without sound output. Time passes only
 * through advance, so the tests decide exactly how much of a clip has played and never wait. Each
 * test gets its own mixer and a half-second silent clip.
 */
#include "platform/audio/Mixer.h"

#include "Fixtures.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

using platform::audio::kNoVoice;
using platform::audio::Mixer;

namespace {

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mixer = Mixer::create(true);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use mixer and
    // clip without checking them.
    ASSERT_NE(mixer, nullptr);
    ASSERT_FALSE(mixer->outputsSound());
    clip = mixer->loadClip(fixtures::writeWav("half-second.wav", 0.5).string());
    ASSERT_NE(clip, nullptr);
  }
  std::unique_ptr<Mixer> mixer;
  std::shared_ptr<platform::audio::Clip> clip;
};

}  // namespace

TEST_F(MixerTest, ClipLengthIsKnownWithoutASoundDevice) {
  EXPECT_NEAR(clip->lengthSeconds(), 0.5, 0.01);
  // Compares pointers: loading the same path again must return the very same clip object.
  EXPECT_EQ(mixer->loadClip(clip->path()), clip);  // cached
}

TEST_F(MixerTest, AVoicePlaysForItsLengthThenStops) {
  const auto voice = mixer->play(clip, false, 0.8f);
  ASSERT_NE(voice, kNoVoice);
  EXPECT_TRUE(mixer->isPlaying(voice));
  EXPECT_FLOAT_EQ(mixer->volume(voice), 0.8f);
  // Two steps of 0.3 s straddle the 0.5 s length, so the voice is alive after the first and
  // finished after the second.
  mixer->advance(0.3);
  EXPECT_TRUE(mixer->isPlaying(voice));
  mixer->advance(0.3);
  EXPECT_FALSE(mixer->isPlaying(voice));
}

TEST_F(MixerTest, LoopingKeepsPlayingUntilStopped) {
  const auto loop = mixer->play(clip, true);
  const auto once = mixer->play(clip);
  EXPECT_NE(loop, once);
  // 300 frames of 1/60 s make 5 seconds, ten times the clip's length.
  for (int frame = 0; frame < 300; ++frame) mixer->advance(1.0 / 60);
  EXPECT_TRUE(mixer->isPlaying(loop));
  EXPECT_FALSE(mixer->isPlaying(once));
  mixer->stop(loop);
  EXPECT_FALSE(mixer->isPlaying(loop));
}

TEST_F(MixerTest, PauseFreezesVoicesIncludingOnesStartedDuringIt) {
  const auto before = mixer->play(clip);
  // Leaves 0.1 s of this voice. The 10 s spent paused must not count, so the 0.2 s after resuming
  // ends it, while the voice started during the pause still has 0.3 s to go.
  mixer->advance(0.4);
  mixer->pauseAll(true);
  EXPECT_TRUE(mixer->paused());
  const auto during = mixer->play(clip);
  mixer->advance(10);
  EXPECT_TRUE(mixer->isPlaying(before));
  EXPECT_TRUE(mixer->isPlaying(during));
  mixer->pauseAll(false);
  mixer->advance(0.2);
  EXPECT_FALSE(mixer->isPlaying(before));
  EXPECT_TRUE(mixer->isPlaying(during));
  mixer->advance(0.3);
  EXPECT_FALSE(mixer->isPlaying(during));
}

TEST_F(MixerTest, StopAllAndVolumeChangesKeepTheirState) {
  const auto a = mixer->play(clip, true, 2.0f);  // volumes are kept within 0..1
  const auto b = mixer->play(clip, true);
  EXPECT_FLOAT_EQ(mixer->volume(a), 1.0f);
  mixer->setVolume(b, 0.25f);
  EXPECT_FLOAT_EQ(mixer->volume(b), 0.25f);
  mixer->stopAll();
  EXPECT_FALSE(mixer->isPlaying(a));
  EXPECT_FALSE(mixer->isPlaying(b));
  mixer->stop(b);  // stopping twice, or an unknown voice, is harmless
  mixer->stop(12345);
  EXPECT_EQ(mixer->play(nullptr), kNoVoice);
}

TEST_F(MixerTest, MissingOrUndecodableClipsAreNullWithALogLineOnce) {
  const std::string missing = (fixtures::scratch() / "absent.ogg").string();
  // Starts with a RIFF tag but has no usable chunks, so the file exists and the failure comes from
  // decoding.
  const std::string broken = fixtures::writeBytes("broken.wav", "RIFF....WAVEjunk").string();
  for (const std::string& path : {missing, broken}) {
    const size_t mark = platform::log::recordedCount();
    EXPECT_EQ(mixer->loadClip(path), nullptr) << path;
    EXPECT_TRUE(platform::log::recordedContains("Cannot load sound \"" + path + "\"", mark)) << path;
    // The failure is remembered for each path: a second load returns null again and adds no log
    // line of any kind.
    const size_t again = platform::log::recordedCount();
    EXPECT_EQ(mixer->loadClip(path), nullptr);
    EXPECT_EQ(platform::log::recordedCount(), again);
  }
}
