/*
 * Drives the music and effect calls of GameManager through a musicScript host and counts the
 * AudioSource components that appear on it. The fixture starts that host on a headless mixer with
 * one frame; the tests then play clips or let frames pass and check sources, flags and counters.
 * Much of the state is static (the mixer pointer, the pause, loaded and nTick), so setup and
 * teardown put it back between tests. The last two tests cover the back key and the pause toggles.
 */
#include "../state/StateFixture.h"

#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/PointerRouter.h"
#include "platform/Services.h"
#include "platform/audio/Mixer.h"
#include "scene/MusicScript.h"

#include <filesystem>

using namespace platform;

namespace {

// The audio host "music" in a scene of its own, on a headless mixer (voices
// are tracked but nothing is heard), with the shipped clips.
class AudioServiceTest : public state_test::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    const auto sounds = std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources/sound";
    std::filesystem::create_directories(Resources::root() / "sound");
    // Needs a root whose sound folder does not hold these clips yet: without an overwrite option,
    // copy throws on a file that already exists.
    std::filesystem::copy(sounds, Resources::root() / "sound", std::filesystem::copy_options::recursive);
    mixer = platform::audio::Mixer::create(true);
    Services::mixer = mixer.get();
    // Both are static and outlast a test, so they are reset before the frame below in which the
    // script starts; a leftover loaded would make this host act as a second one.
    musicScript::loaded = false;
    musicScript::nTick = 0;
    engine.setSceneList({"Boot", "MainMenu"});
    host = &engine.createObject("music");
    script = &host->addComponent<musicScript>();
    engine.runFrame();  // the host starts
  }
  void TearDown() override {
    // The mixer member is destroyed before the engine, which is declared above it, so the global
    // pointer is cleared while both still exist.
    Services::mixer = nullptr;
    AudioSource::setPaused(false);
    StateFixture::TearDown();
  }
  size_t sourcesOnHost() const { return host->getComponentsInChildren<AudioSource>(true).size(); }
  // Counts 60 frames to the second, rounded to the nearest frame: 0.15 gives 9 frames and 15.02
  // gives 901.
  void seconds(float s) {
    for (int i = 0; i < int(s * 60 + 0.5f); ++i) engine.runFrame();
  }

  Engine engine;
  std::unique_ptr<platform::audio::Mixer> mixer;
  GameObject* host = nullptr;
  musicScript* script = nullptr;
};

TEST_F(AudioServiceTest, MusicLoopIsNotRestartedUnlessForced) {
  GameManager& service = GameManager::getInstance();
  service.playMusic("bgmusic", false);
  AudioSource* loop = service.bgMusic.get();
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(loop->loop);
  EXPECT_EQ(service.musicName, "bgmusic");
  service.playMusic("bgmusic", false);
  EXPECT_EQ(sourcesOnHost(), 1u);
  service.playMusic("bgmusic", true);
  EXPECT_EQ(sourcesOnHost(), 1u);  // the loop source is reused
  EXPECT_EQ(service.bgMusic.get(), loop);
  EXPECT_TRUE(loop->isPlaying());
}

TEST_F(AudioServiceTest, MutedMusicLeavesTheCurrentLoopPlaying) {
  GameManager& service = GameManager::getInstance();
  service.playMusic("bgmusic", false);
  // A value of 1 means muted here, so even the forced call below neither stops the loop nor adds a
  // source.
  GameData::getInstance().isSoundOn = 1;
  service.playMusic("win", true);
  EXPECT_TRUE(service.bgMusic->isPlaying());
  EXPECT_EQ(sourcesOnHost(), 1u);
}

TEST_F(AudioServiceTest, EffectsRegisterOncePerNameUntilStopped) {
  GameManager& service = GameManager::getInstance();
  for (int i = 0; i < 3; ++i) ASSERT_NE(service.playSfx("click"), nullptr);
  EXPECT_EQ(service.currentSFX.size(), 1u);
  EXPECT_EQ(sourcesOnHost(), 3u);  // one-shot sources are never reused
  service.stopAllSFX();
  EXPECT_TRUE(service.currentSFX.empty());
  service.playSfx("click");
  EXPECT_EQ(service.currentSFX.size(), 1u);
}

TEST_F(AudioServiceTest, MutedOrMissingEffectsPlayNothing) {
  GameManager& service = GameManager::getInstance();
  EXPECT_EQ(service.playSfx("no-such-sound"), nullptr);
  EXPECT_TRUE(service.currentSFX.empty());
  GameData::getInstance().isSfxOn = 1;
  EXPECT_EQ(service.playSfx("click"), nullptr);
  EXPECT_EQ(sourcesOnHost(), 0u);
}

TEST_F(AudioServiceTest, WithoutAHostNothingPlays) {
  // Immediate, since the new GameManager must find no host when it is created; host and script
  // must not be used from here on.
  engine.destroyImmediate(*host);
  GameManager::discard();
  GameManager& service = GameManager::getInstance();  // created with no "music" object
  EXPECT_EQ(service.playSfx("click"), nullptr);
  service.playMusic("bgmusic", false);
  EXPECT_FALSE(service.bgMusic);
}

TEST_F(AudioServiceTest, RecyclingKeepsTheOneShotPoolBounded) {
  struct Case {
    int played;
    size_t kept;
  };
  // The two sides of the limit: 30 sources are all kept, while the 31st makes the script drop 15
  // and keep 16.
  for (const Case& c : {Case{30, 30}, Case{31, 16}}) {
    // Clearing the list alone would leave the first case's 30 sources on the host and spoil the
    // final count of 16.
    for (auto& s : script->asgroups)
      if (s) engine.destroy(*s);
    script->asgroups.clear();
    for (int i = 0; i < c.played; ++i) script->PlayAudioClip("sound/click", false);
    seconds(0.15f);
    EXPECT_EQ(script->asgroups.size(), c.kept) << c.played;
  }
  engine.runFrame();
  EXPECT_EQ(sourcesOnHost(), 16u);  // the dropped sources are gone from the host
}

TEST_F(AudioServiceTest, AdvertCoolDownCountsDownToZero) {
  musicScript::nTick = 30;
  // One frame past 15 seconds, so rounding in the summed frame times cannot leave the fifteenth
  // tick undone.
  seconds(15.02f);
  EXPECT_EQ(musicScript::nTick, 15);
  seconds(20);
  EXPECT_EQ(musicScript::nTick, 0);
}

TEST_F(AudioServiceTest, HostSurvivesSceneLoadsAndLoadsTheMainMenuInTheBackground) {
  EXPECT_TRUE(host->scene()->isPersistent());
  EXPECT_TRUE(musicScript::loaded);
  // A second host in a later scene does nothing at start.
  GameObject& second = engine.createObject("music2");
  auto& other = second.addComponent<musicScript>();
  engine.runFrame();
  EXPECT_FALSE(second.scene()->isPersistent());
  EXPECT_TRUE(other.asgroups.empty());
}

TEST_F(AudioServiceTest, BackKeyOutsideTheThreeScreensOnlyResetsTheTimeScale) {
  PointerRouter router;
  engine.hooks().deliverInput = [&](std::vector<InputEvent>& events) { router.deliver(events); };
  engine.loadSceneNow("Editor", Json::parse(R"({"objects":[]})"), LoadMode::Single);
  engine.setTimeScale(0.25f);
  // Taken after the scene load, so only lines logged from here on can satisfy the search for
  // "Editor".
  const size_t mark = log::recordedCount();
  InputEvent back;
  back.type = InputEvent::Type::BackKey;
  engine.queueInput(back);
  engine.runFrame();
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
  EXPECT_TRUE(log::recordedContains("Editor", mark));
  EXPECT_NE(engine.findScene("Editor"), nullptr);
}

TEST_F(AudioServiceTest, PauseTogglesActOnceAndShowTheirState) {
  GameObject& button = engine.createObject("btnAudio");
  GameObject& muted = engine.createObject("mute", &button);
  GameObject& playing = engine.createObject("unmute", &button);
  // The leading :: picks the global class; with the names of platform imported, plain audio would
  // also match the namespace platform::audio.
  auto& toggle = button.addComponent<::audio>();
  toggle.mute = muted.ref();
  toggle.unmute = playing.ref();
  toggle.unmute2();  // not muted: nothing happens
  EXPECT_TRUE(toggle.active);
  toggle.mute1();
  toggle.mute1();
  EXPECT_TRUE(AudioSource::paused());
  EXPECT_TRUE(mixer->paused());
  EXPECT_TRUE(muted.activeSelf());
  EXPECT_FALSE(playing.activeSelf());
  toggle.unmute2();
  EXPECT_FALSE(AudioSource::paused());
  EXPECT_TRUE(playing.activeSelf());
}

}  // namespace
