#pragma once
// The display in a resizable window: the canvas letterboxed into it, a
// frame redrawn only where it differs from the one on screen, full screen,
// the window's input, the system clipboard and the browser.
#include "platform/render/Display.h"
#include "platform/render/InputTranslator.h"

#include <vector>

struct SDL_Window;

namespace platform::render {

class WindowDisplay final : public Display {
 public:
  // Takes both; Display::createWindow makes them.
  WindowDisplay(SDL_Window* window, SDL_Renderer* renderer);
  ~WindowDisplay() override;

  bool headless() const override { return false; }
  WindowState windowState() const override;
  void setFullScreen(bool on) override;
  void present() override;
  void waitForEvent(double seconds) override;
  std::vector<InputEvent> pollEvents() override;
  void setTextInput(bool enabled) override;
  bool setClipboardText(std::string_view text) override;
  std::string getClipboardText() override;

 private:
  friend class Display;  // createWindow sets the size it opened at
  OutputSize outputSize() const override;
  bool openCheckedUrl(const std::string& url) override;
  void showPointerCursor(PointerCursor cursor) override;

  SDL_Window* window_;
  SDL_Cursor* hand_ = nullptr;  // made when first shown
  InputTranslator input_;
  std::vector<Command> shown_;                  // the frame on screen
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's size before full screen
  bool forceRedraw_ = true;                     // the window's contents were lost or resized
  bool keepsPixels_ = false;                    // a software window: the screen keeps the last frame
};

}  // namespace platform::render
