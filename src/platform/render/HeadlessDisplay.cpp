/*
 * Draws frames into a software surface the size of the design canvas instead of a window.
 * createHeadless makes the surface first, then the renderer that draws into it, and undoes the
 * earlier steps when a later one fails. The display then owns both and lets them go in reverse
 * order.
 */
#include "platform/render/HeadlessDisplay.h"

#include "platform/LibraryMessages.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform::render {

std::unique_ptr<Display> Display::createHeadless() {
  routeSdlMessagesToLog();
  if (!initLibraries()) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth),
                                                        static_cast<int>(kCanvasHeight), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log::error("Cannot create the offscreen canvas: {}", SDL_GetError());
    TTF_Quit();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log::error("Cannot create the offscreen renderer: {}", SDL_GetError());
    SDL_FreeSurface(surface);
    TTF_Quit();
    return nullptr;
  }
  return std::make_unique<HeadlessDisplay>(surface, renderer);
}

HeadlessDisplay::HeadlessDisplay(SDL_Surface* surface, SDL_Renderer* renderer) : Display(renderer), surface_(surface) {
  updateLetterbox();
}

HeadlessDisplay::~HeadlessDisplay() {
  // The renderer draws into surface_, so it has to go before the surface is freed.
  releaseRenderer();
  SDL_FreeSurface(surface_);
}

Display::OutputSize HeadlessDisplay::outputSize() const {
  // Both pairs are the canvas size, so a letterbox computed from them has scale 1 and no bars.
  const int width = static_cast<int>(kCanvasWidth), height = static_cast<int>(kCanvasHeight);
  return {width, height, width, height};
}

void HeadlessDisplay::present() {
  // Taken before the flag is cleared below, so changed_ describes the frame being presented.
  changed_ = drawnSincePresent_;
  flush();
  SDL_RenderPresent(renderer_);
  drawnSincePresent_ = false;
}

std::vector<InputEvent> HeadlessDisplay::pollEvents() {
  motion_ = {};
  return {};
}

bool HeadlessDisplay::setClipboardText(std::string_view text) {
  clipboard_ = text;
  return true;
}

bool HeadlessDisplay::openCheckedUrl(const std::string& url) {
  log::info("Would open \"{}\"", url);
  return true;
}

}  // namespace platform::render
