#pragma once
// Sound for the engine: clips loaded by file path (ogg or wav), voices that
// play them once or in a loop, and one global pause. With a sound device
// the voices are real mixer channels. Headless, or when no device opens,
// clips are not decoded: their lengths are read from the files' headers
// (ClipLength.h), and voices are kept as bookkeeping that the engine moves
// on with advance() on the game clock. No audio device or thread is opened then.
// In a browser, loops and the mixer's idle time go through WebAudio.h.
// One mixer per process: the channels underneath are process-wide.
#include "platform/audio/Clip.h"
#include "platform/audio/VirtualVoices.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::audio {

struct MixerLibrary;
class WebAudio;

class Mixer {
 public:
  // Never fails: without a device the mixer simulates playback and says so
  // in the log. headless never opens a sound device.
  static std::unique_ptr<Mixer> create(bool headless);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // True when sound really comes out.
  bool outputsSound() const { return device_; }

  // Cached by path. nullptr with a log line (once per path) when the file is
  // missing or cannot be decoded.
  std::shared_ptr<Clip> loadClip(const std::string& path);

  // volume 0..1. Returns kNoVoice for a null clip. A voice started while
  // paused waits for the pause to end.
  VoiceId play(const std::shared_ptr<Clip>& clip, bool loop = false, float volume = 1);
  void stop(VoiceId voice);
  void stopAll();
  // A paused voice still counts as playing.
  bool isPlaying(VoiceId voice) const;
  void setVolume(VoiceId voice, float volume);
  float volume(VoiceId voice) const;

  void pauseAll(bool paused);
  bool paused() const { return paused_; }

  // The process is about to end: every voice stops, and the device is left
  // for the system to close, so that exit does not wait for the audio thread
  // to finish its buffer or for the audio subsystem to shut down.
  void prepareForExit();

  // Called once per frame with the game clock's seconds. Ends simulated
  // voices that have played their length; a real device keeps its own time.
  void advance(double seconds);

 private:
  Mixer(bool device, bool decoding);
  // Empty when the device opened; otherwise what the player is told (the
  // details are in the log).
  static std::string openMixer();
  int channelOf(VoiceId voice) const;

  bool device_;
  bool decoding_;  // the mixer library is open and decodes clips
  const MixerLibrary* mix_;
  bool paused_ = false;
  bool exiting_ = false;
  VoiceId nextVoice_ = 1;
  std::unordered_map<std::string, std::shared_ptr<Clip>> clips_;
  VirtualVoices virtual_;
  // Real device: which voice each channel plays, and each voice's channel.
  std::vector<VoiceId> channelVoice_;
  std::unordered_map<VoiceId, int> voiceChannel_;
  // In a browser: the loops the page plays, and its mixing's rest.
  std::unique_ptr<WebAudio> web_;
};

}  // namespace platform::audio
