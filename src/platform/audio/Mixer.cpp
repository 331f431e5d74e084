/*
 * Plays each voice by one of three routes: simulated bookkeeping when there is no device, a loop
 * run by the web page when it accepts one, and otherwise an SDL_mixer channel. The calls that take
 * a voice id try the routes in that order, so callers need not know where a voice plays. create()
 * opens the library before it constructs the mixer, because the constructor takes the table only
 * if it is already open. The pause flag holds for all routes, and play() applies it to voices
 * started during a pause.
 */
#include "platform/audio/Mixer.h"

#include "platform/LibraryMessages.h"
#include "platform/Log.h"
#include "platform/audio/ClipLength.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/WebAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace platform::audio {
namespace {

constexpr int kInitialChannels = 64;
constexpr int kMaxChannels = 256;

// Clamping comes before scaling, so 0.5 gives 64 of 128 and 1.7 gives 128. A negative number must
// not reach Mix_Volume, which would take it as a query.
int toMixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

double chunkSeconds(const MixerLibrary& mix, const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!chunk || mix.Mix_QuerySpec(&frequency, &format, &channels) == 0) return 0;
  // Chunks are converted to the device's format on loading, so the device's byte rate counts, not
  // the file's. At 44100 Hz with 2 channels of 16 bits that is 176400 bytes a second, and a chunk
  // of 352800 bytes lasts 2 seconds.
  const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  return bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
}

}  // namespace

std::string Mixer::openMixer() {
  routeSdlMessagesToLog();
  routeAlsaMessagesToLog();
  const MixerLibrary* mix = mixerLibrary();
  if (!mix) return "the sound library SDL2_mixer is missing";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::info("Audio did not start: {}", SDL_GetError());
    return "no sound device was found";
  }
  // Ogg support may live in a plug-in library; wav needs nothing.
  if ((mix->Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) log::warn("Ogg support did not start: {}", SDL_GetError());
  // The flags let the device settle on another rate or channel count, so later code asks
  // Mix_QuerySpec for the outcome rather than relying on these values.
  if (mix->Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024, nullptr,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    log::info("No audio device could be opened: {}", SDL_GetError());
    mix->Mix_Quit();
    // The audio subsystem is left running: shutting it down waits for
    // SDL's device-watching thread (a tenth of a second with ALSA), and a
    // game without sound has nothing to gain from that before its first frame.
    return "no sound device was found";
  }
  return {};
}

std::unique_ptr<Mixer> Mixer::create(bool headless) {
  if (!headless) {
    const std::string failure = openMixer();
    if (failure.empty()) {
      mixerLibrary()->Mix_AllocateChannels(kInitialChannels);
      return std::unique_ptr<Mixer>(new Mixer(true, true));
    }
    // The one line the player sees about sound; playback is then simulated.
    log::warn("Playing without sound: {}", failure);
  }
  // Simulated voices need only each clip's length, read from its headers:
  // no device, no audio thread, nothing to wait for at exit.
  return std::unique_ptr<Mixer>(new Mixer(false, false));
}

Mixer::Mixer(bool device, bool decoding)
    : device_(device), decoding_(decoding), mix_(decoding ? mixerLibraryIfOpen() : nullptr) {
  // Without a table both flags drop, so a test of device_ or decoding_ also protects mix_ from
  // being used while null.
  if (!mix_) device_ = decoding_ = false;
  if (device_) {
    // An argument of -1 only asks for the current number of channels; each gets an empty slot.
    channelVoice_.assign(static_cast<size_t>(mix_->Mix_AllocateChannels(-1)), kNoVoice);
    web_ = WebAudio::create(*mix_);
  }
}

Mixer::~Mixer() {
  if (device_) mix_->Mix_HaltChannel(-1);
  // The page's side is closed while SDL's device is still open and the clips still hold their
  // samples, since its loops and buffers were made from both.
  web_.reset();
  // Clips still held elsewhere become silent rather than dangling.
  for (auto& [path, clip] : clips_) {
    if (clip) clip->release();
  }
  clips_.clear();
  if (decoding_ && !exiting_) {
    mix_->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mix_->Mix_Quit();
  }
}

void Mixer::prepareForExit() {
  stopAll();
  if (device_) mix_->Mix_Pause(-1);
  // Tells the destructor to skip closing the device and the library; it still releases the clips.
  exiting_ = true;
}

std::shared_ptr<Clip> Mixer::loadClip(const std::string& path) {
  // A hit can be a null pointer left by an earlier failure, so a file that appears later under the
  // same path is not tried again.
  if (const auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::shared_ptr<Clip> clip;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    log::error("Cannot load sound \"{}\": no such file", path);
  } else if (!decoding_) {
    if (const std::optional<double> seconds = clipLengthSeconds(std::filesystem::path(path)))
      clip = std::make_shared<Clip>(nullptr, *seconds, path);
    else
      log::error("Cannot load sound \"{}\": not a WAV or Ogg Vorbis file", path);
  } else if (Mix_Chunk* chunk = mix_->Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1)) {
    clip = std::make_shared<Clip>(chunk, chunkSeconds(*mix_, chunk), path);
  } else {
    log::error("Cannot load sound \"{}\": {}", path, SDL_GetError());
  }
  // Failures are cached as well, so a missing clip logs once.
  clips_.emplace(path, clip);
  return clip;
}

int Mixer::channelOf(VoiceId voice) const {
  const auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return -1;
  const int channel = it->second;
  // The channel may since have been given to a newer voice.
  return channelVoice_[static_cast<size_t>(channel)] == voice ? channel : -1;
}

VoiceId Mixer::play(const std::shared_ptr<Clip>& clip, bool loop, float volume) {
  if (!clip) return kNoVoice;
  const VoiceId voice = nextVoice_++;
  if (!device_) {
    virtual_.start(voice, clip->lengthSeconds(), loop, std::clamp(volume, 0.0f, 1.0f));
    return voice;
  }
  if (!clip->chunk()) return kNoVoice;
  if (web_) {
    // A loop the page accepts takes no mixer channel. Everything else, a refused loop included,
    // needs SDL's node connected before its channel starts.
    if (loop && web_->startLoop(voice, *clip->chunk(), toMixVolume(volume), paused_)) return voice;
    web_->wakeMixing();
  }
  // The first -1 asks for any free channel and the last sets no time limit; the loop count is -1
  // for endless and 0 for a single pass.
  int channel = mix_->Mix_PlayChannelTimed(-1, clip->chunk(), loop ? -1 : 0, -1);
  if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
    // Every channel is busy: make room rather than drop the sound.
    const int more = std::min(kMaxChannels, static_cast<int>(channelVoice_.size()) * 2);
    // Doubling takes 64 channels to 128 and then 256, and the slots follow the count SDL_mixer
    // reports. Once 256 are busy, a further sound is refused with a warning.
    channelVoice_.resize(static_cast<size_t>(mix_->Mix_AllocateChannels(more)), kNoVoice);
    channel = mix_->Mix_PlayChannelTimed(-1, clip->chunk(), loop ? -1 : 0, -1);
  }
  if (channel < 0) {
    log::warn("Cannot play sound \"{}\": {}", clip->path(), SDL_GetError());
    return kNoVoice;
  }
  // Pausing all channels does not hold one started afterwards, so the new one is paused by itself.
  if (paused_) mix_->Mix_Pause(channel);
  // A channel keeps the volume of its previous sound until it is set again.
  mix_->Mix_Volume(channel, toMixVolume(volume));
  // Forgets the voice that last used this channel, so voiceChannel_ holds at most one entry per
  // channel. An empty slot holds kNoVoice, which is never a key, and the erase then does nothing.
  voiceChannel_.erase(channelVoice_[static_cast<size_t>(channel)]);
  channelVoice_[static_cast<size_t>(channel)] = voice;
  voiceChannel_[voice] = channel;
  return voice;
}

void Mixer::stop(VoiceId voice) {
  if (!device_) {
    virtual_.stop(voice);
    return;
  }
  if (web_ && web_->stopLoop(voice)) return;
  const int channel = channelOf(voice);
  if (channel >= 0) mix_->Mix_HaltChannel(channel);
}

void Mixer::stopAll() {
  virtual_.stopAll();
  if (web_) web_->stopAllLoops();
  if (device_) mix_->Mix_HaltChannel(-1);
}

bool Mixer::isPlaying(VoiceId voice) const {
  if (!device_) return virtual_.playing(voice);
  if (web_ && web_->hasLoop(voice)) return true;
  const int channel = channelOf(voice);
  return channel >= 0 && mix_->Mix_Playing(channel) != 0;
}

void Mixer::setVolume(VoiceId voice, float volume) {
  if (!device_) {
    virtual_.setVolume(voice, std::clamp(volume, 0.0f, 1.0f));
    return;
  }
  if (web_ && web_->setLoopVolume(voice, toMixVolume(volume))) return;
  const int channel = channelOf(voice);
  if (channel >= 0) mix_->Mix_Volume(channel, toMixVolume(volume));
}

float Mixer::volume(VoiceId voice) const {
  if (!device_) return virtual_.volume(voice);
  if (web_ && web_->hasLoop(voice)) return static_cast<float>(web_->loopVolume(voice)) / MIX_MAX_VOLUME;
  const int channel = channelOf(voice);
  // Volumes come back in steps of 1/128: 0.3 is stored as 38 and read as about 0.297.
  return channel >= 0 ? static_cast<float>(mix_->Mix_Volume(channel, -1)) / MIX_MAX_VOLUME : 0.0f;
}

void Mixer::pauseAll(bool paused) {
  paused_ = paused;
  virtual_.setPaused(paused);
  if (!device_) return;
  if (web_) {
    web_->pauseLoops(paused);
    // The node is connected again before the channels resume; if none of them is active, the next
    // advance() lets it rest.
    if (!paused) web_->wakeMixing();
  }
  if (paused)
    mix_->Mix_Pause(-1);
  else
    mix_->Mix_Resume(-1);
}

void Mixer::advance(double seconds) {
  if (!device_) virtual_.advance(seconds);
  // A paused channel still counts as playing, but sounds nothing.
  if (web_) web_->settle(paused_ || mix_->Mix_Playing(-1) == 0);
}

}  // namespace platform::audio
