#pragma once
// What the mixer does differently in a browser. SDL's browser driver mixes
// on the page's main thread, in a ScriptProcessorNode whose callback runs
// about 43 times a second for as long as the node is connected, sound or
// no sound; each call costs the page more than a still screen's frames.
// So in the page:
// - a looping voice (the music) is played by the page's own Web Audio graph,
//   from the clip's samples as the mixer decoded them, on the browser's audio
//   thread: it keeps its volume, pause and stop as a mixer channel would;
// - the mixer's node is disconnected (no callbacks) while no channel of the
//   mixer plays, once the buffers it queued have played out, and connected
//   again before the next channel starts.
// Elsewhere create() answers nullptr and the mixer plays everything itself.
#include "platform/audio/Clip.h"

#include <memory>
#include <unordered_map>

struct Mix_Chunk;

namespace platform::audio {

struct MixerLibrary;

class WebAudio {
 public:
  // nullptr outside a browser, or when the mixer's format is not known.
  static std::unique_ptr<WebAudio> create(const MixerLibrary& mix);
  ~WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // Starts voice looping chunk at mixVolume (0..MIX_MAX_VOLUME), held at its
  // start while paused. False when the page cannot play it (no audio
  // context, a sample format it does not read): the mixer plays it then.
  bool startLoop(VoiceId voice, const Mix_Chunk& chunk, int mixVolume, bool paused);
  // False when voice is not a loop played here.
  bool stopLoop(VoiceId voice);
  void stopAllLoops();
  bool hasLoop(VoiceId voice) const { return loopVolume_.count(voice) != 0; }
  bool setLoopVolume(VoiceId voice, int mixVolume);
  // -1 when voice is not a loop played here.
  int loopVolume(VoiceId voice) const;
  // A paused loop keeps its place and goes on from there.
  void pauseLoops(bool paused);

  // Before a mixer channel starts or resumes: the mixer's node runs.
  void wakeMixing();
  // Once a frame: whether any mixer channel may sound. When none does, the
  // node stops after the buffers it has queued.
  void settle(bool mixerSilent);

 private:
  WebAudio(int frequency, int format, int channels);

  int frequency_;
  int format_;
  int channels_;
  bool mixingAwake_ = true;
  std::unordered_map<VoiceId, int> loopVolume_;
};

}  // namespace platform::audio
