#pragma once
// The display without a window: an offscreen software surface of exactly
// the canvas size, drawn whenever a frame is presented or read back. It has
// no input of its own (input is injected above it), an in-memory clipboard,
// and logs the addresses it is asked to open.
#include "platform/render/Display.h"

#include <string>

struct SDL_Surface;

namespace platform::render {

class HeadlessDisplay final : public Display {
 public:
  // Takes both; Display::createHeadless makes them.
  HeadlessDisplay(SDL_Surface* surface, SDL_Renderer* renderer);
  ~HeadlessDisplay() override;

  bool headless() const override { return true; }
  WindowState windowState() const override { return {}; }
  void setFullScreen(bool) override {}
  void present() override;
  void waitForEvent(double) override {}
  std::vector<InputEvent> pollEvents() override;
  void setTextInput(bool) override {}
  bool setClipboardText(std::string_view text) override;
  std::string getClipboardText() override { return clipboard_; }

 private:
  OutputSize outputSize() const override;
  bool openCheckedUrl(const std::string& url) override;

  SDL_Surface* surface_;
  std::string clipboard_;
};

}  // namespace platform::render
