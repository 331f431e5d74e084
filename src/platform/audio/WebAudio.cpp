/*
 * Lets the web page play looping clips through Web Audio nodes and disconnects SDL's own audio
 * node while the mixer is silent. create() installs the page's object if it can read the mixer's
 * sample format, and the other methods call into that object. On the C++ side a map holds the
 * volume of each loop and also tells whether a voice belongs here, while a flag keeps repeated
 * wake and settle calls from reaching the page. Outside a browser create() returns null and the
 * methods do nothing.
 */
#include "platform/audio/WebAudio.h"

#include "platform/audio/MixerLibrary.h"

#ifdef __EMSCRIPTEN__
#include "platform/Log.h"

#include <emscripten.h>

// The page's side, one object on the module (Module.slidoraWebAudio), made
// once the mixer has opened SDL's device (its AudioContext and node):
// - start/stop/gain/pause: each loop is a looping AudioBufferSourceNode
//   through a GainNode; its AudioBuffer is made once per clip from the
//   mixer's interleaved samples (one channel when every channel holds the
//   same samples, which Web Audio then plays on both speakers);
// - wake/settle: SDL's ScriptProcessorNode is disconnected three callbacks
//   after settle (its double buffer has played out by then, so nothing
//   audible is cut), and connected again by wake;
// - state: what the page's tests look at (the loops, how many of them
//   sound, whether the mixer's node sleeps, its callbacks so far).
// clang-format off
EM_JS(int, slidora_web_audio_install, (), {
  var SDL2 = Module['SDL2'];
  var context = SDL2 && SDL2.audioContext;
  if (!context) return 0;
  var loops = new Map();
  var buffers = new Map();
  var node = SDL2.audio && SDL2.audio.scriptProcessorNode;
  var mixing = { asleep: false, settling: false, quiet: 0, callbacks: 0 };
  var handler = node ? node.onaudioprocess : null;
  if (node) {
    // SDL's handler still runs first and fills the output; the wrapper only counts. settle()
    // starts the quiet count from zero, and a wake() before the third callback calls the
    // disconnection off.
    node.onaudioprocess = function (e) {
      handler.call(node, e);
      mixing.callbacks++;
      if (mixing.settling && ++mixing.quiet >= 3) {
        mixing.settling = false;
        mixing.asleep = true;
        node.disconnect();
      }
    };
  }
  function bufferOf(samples, bytes, format, channels, frequency) {
    // The address of the samples is the key, so loops of one clip share a buffer. Mixer closes
    // this object, which empties the map, before it releases its clips.
    var buffer = buffers.get(samples);
    if (buffer) return buffer;
    // create() lets only two formats through: 0x8120 is 32-bit float and the other is 16-bit. A
    // 16-bit stereo chunk of 4000 bytes holds 1000 frames.
    var width = format == 0x8120 ? 4 : 2;
    var frames = Math.floor(bytes / (width * channels));
    // An empty chunk makes start() return 0, and the mixer then tries a channel instead.
    if (!frames) return null;
    var data = [];
    var c, f;
    for (c = 0; c < channels; c++) data.push(new Float32Array(frames));
    if (width == 2) {
      // The shift turns a byte address into an index of the 16-bit heap view; floats shift by 2.
      // Dividing by 32768 maps 16384 to 0.5 and -32768 to -1.
      var s16 = samples >> 1;
      for (f = 0; f < frames; f++)
        for (c = 0; c < channels; c++) data[c][f] = HEAP16[s16 + f * channels + c] / 32768;
    } else {
      var f32 = samples >> 2;
      for (f = 0; f < frames; f++)
        for (c = 0; c < channels; c++) data[c][f] = HEAPF32[f32 + f * channels + c];
    }
    var same = true;
    for (c = 1; c < channels && same; c++)
      for (f = 0; f < frames; f++)
        if (data[c][f] !== data[0][f]) { same = false; break; }
    var kept = same ? 1 : channels;
    buffer = context.createBuffer(kept, frames, frequency);
    for (c = 0; c < kept; c++) buffer.copyToChannel(data[c], c);
    buffers.set(samples, buffer);
    return buffer;
  }
  function run(loop) {
    // Resuming twice must not start a second source on top of the first.
    if (loop.source) return;
    // A source node can be started only once, so each resume makes a new one and starts it at the
    // saved offset.
    var source = context.createBufferSource();
    source.buffer = loop.buffer;
    source.loop = true;
    source.connect(loop.gain);
    source.start(0, loop.offset);
    loop.startedAt = context.currentTime;
    loop.source = source;
  }
  function hold(loop) {
    if (!loop.source) return;
    // The position wraps at the clip's length: a 3 second loop started at offset 1 and held after
    // 4 seconds continues from 2.
    loop.offset = (loop.offset + context.currentTime - loop.startedAt) % loop.buffer.duration;
    loop.source.stop();
    loop.source.disconnect();
    loop.source = null;
  }
  function stop(voice) {
    var loop = loops.get(voice);
    if (!loop) return;
    hold(loop);
    loop.gain.disconnect();
    loops.delete(voice);
  }
  function wake() {
    // Cleared even when the node is awake, because a settle may still be counting towards the
    // disconnection.
    mixing.settling = false;
    if (!mixing.asleep) return;
    mixing.asleep = false;
    node.connect(context.destination);
  }
  Module['slidoraWebAudio'] = {
    start: function (voice, samples, bytes, format, channels, frequency, volume, paused) {
      var buffer = bufferOf(samples, bytes, format, channels, frequency);
      if (!buffer) return 0;
      var gain = context.createGain();
      gain.gain.value = volume;
      gain.connect(context.destination);
      var loop = { buffer: buffer, gain: gain, source: null, offset: 0, startedAt: 0 };
      loops.set(voice, loop);
      // A loop started during a pause is registered without a source, and pause(false) sets it
      // running.
      if (!paused) run(loop);
      return 1;
    },
    stop: stop,
    gain: function (voice, volume) {
      var loop = loops.get(voice);
      if (loop) loop.gain.gain.value = volume;
    },
    pause: function (paused) {
      loops.forEach(function (loop) { if (paused) hold(loop); else run(loop); });
    },
    wake: wake,
    settle: function () {
      if (!node || mixing.asleep) return;
      mixing.settling = true;
      mixing.quiet = 0;
    },
    close: function () {
      Array.from(loops.keys()).forEach(stop);
      buffers.clear();
      if (node) {
        // SDL gets its node back connected and with its own handler, as it was before the install.
        wake();
        node.onaudioprocess = handler;
      }
    },
    state: function () {
      var sounding = 0;
      loops.forEach(function (loop) { if (loop.source) sounding++; });
      return { loops: loops.size, sounding: sounding, mixing: mixing.asleep ? 'asleep' : 'awake',
               callbacks: mixing.callbacks };
    }
  };
  return 1;
});
// clang-format on

namespace platform::audio {

namespace {
double gainOf(int mixVolume) { return static_cast<double>(mixVolume) / MIX_MAX_VOLUME; }
}  // namespace

std::unique_ptr<WebAudio> WebAudio::create(const MixerLibrary& mix) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (mix.Mix_QuerySpec(&frequency, &format, &channels) == 0) return nullptr;
  // bufferOf reads just these two sample layouts; with another format the mixer plays loops on its
  // channels.
  if ((format != AUDIO_S16LSB && format != AUDIO_F32LSB) || channels < 1) return nullptr;
  if (!slidora_web_audio_install()) {
    log::info("The page's own sound graph is not available: the mixer plays the music itself");
    return nullptr;
  }
  return std::unique_ptr<WebAudio>(new WebAudio(frequency, format, channels));
}

WebAudio::WebAudio(int frequency, int format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {}

WebAudio::~WebAudio() {
  EM_ASM({ Module['slidoraWebAudio'].close(); });
}

bool WebAudio::startLoop(VoiceId voice, const Mix_Chunk& chunk, int mixVolume, bool paused) {
  // The id crosses as a double because JavaScript numbers are doubles, which hold whole numbers
  // exactly up to 2^53.
  const bool started = EM_ASM_INT({ return Module['slidoraWebAudio'].start($0, $1, $2, $3, $4, $5, $6, $7); },
                                  static_cast<double>(voice), chunk.abuf, static_cast<int>(chunk.alen), format_,
                                  channels_, frequency_, gainOf(mixVolume), paused ? 1 : 0);
  // Recorded only once the page has accepted the loop, so a refused voice is not mistaken for one
  // of these.
  if (started) loopVolume_[voice] = mixVolume;
  return started;
}

bool WebAudio::stopLoop(VoiceId voice) {
  // The erase is also the ownership test: false sends Mixer::stop on to look for a channel.
  if (loopVolume_.erase(voice) == 0) return false;
  EM_ASM({ Module['slidoraWebAudio'].stop($0); }, static_cast<double>(voice));
  return true;
}

void WebAudio::stopAllLoops() {
  while (!loopVolume_.empty()) stopLoop(loopVolume_.begin()->first);
}

bool WebAudio::setLoopVolume(VoiceId voice, int mixVolume) {
  const auto it = loopVolume_.find(voice);
  if (it == loopVolume_.end()) return false;
  it->second = mixVolume;
  EM_ASM({ Module['slidoraWebAudio'].gain($0, $1); }, static_cast<double>(voice), gainOf(mixVolume));
  return true;
}

int WebAudio::loopVolume(VoiceId voice) const {
  const auto it = loopVolume_.find(voice);
  return it == loopVolume_.end() ? -1 : it->second;
}

void WebAudio::pauseLoops(bool paused) {
  EM_ASM({ Module['slidoraWebAudio'].pause(!!$0); }, paused ? 1 : 0);
}

void WebAudio::wakeMixing() {
  if (mixingAwake_) return;
  mixingAwake_ = true;
  EM_ASM({ Module['slidoraWebAudio'].wake(); });
}

void WebAudio::settle(bool mixerSilent) {
  // Mixer::advance calls this every frame, but only the first silent one may pass. Each call to
  // the page resets its quiet count, so repeating it could keep the count from reaching three.
  if (!mixerSilent || !mixingAwake_) return;
  mixingAwake_ = false;
  EM_ASM({ Module['slidoraWebAudio'].settle(); });
}

}  // namespace platform::audio

#else

// Never made outside a browser; the mixer compiles against the same class.
namespace platform::audio {

// A null result leaves the mixer's web_ empty, so its calls to the methods below are skipped and
// they need only exist for linking.
std::unique_ptr<WebAudio> WebAudio::create(const MixerLibrary&) { return nullptr; }
WebAudio::~WebAudio() = default;
bool WebAudio::startLoop(VoiceId, const Mix_Chunk&, int, bool) { return false; }
bool WebAudio::stopLoop(VoiceId) { return false; }
void WebAudio::stopAllLoops() {}
bool WebAudio::setLoopVolume(VoiceId, int) { return false; }
int WebAudio::loopVolume(VoiceId) const { return -1; }
void WebAudio::pauseLoops(bool) {}
void WebAudio::wakeMixing() {}
void WebAudio::settle(bool) {}

}  // namespace platform::audio

#endif
