#pragma once
// The process's drawing surface and mixer, for the components that need
// them. Both may be absent (unit tests run without a display or mixer);
// components then keep their state and draw or play nothing.
namespace platform {

namespace render {
class Display;
}
namespace audio {
class Mixer;
}

struct Services {
  static render::Display* display;
  static audio::Mixer* mixer;
};

}  // namespace platform
