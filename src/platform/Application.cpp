/*
 * Passes quit, link and wake requests on to the engine and display. With no engine, quitting only
 * logs.
 */
#include "platform/Application.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/render/Display.h"
#include "platform/render/UrlPolicy.h"

namespace platform {

void Application::quit() {
  log::info("quit requested");
  if (Engine::exists()) Engine::current().quit();
}

bool Application::openUrl(std::string_view url) {
  if (Services::display) return Services::display->openUrl(url);
  if (!render::isOpenableUrl(url)) {
    log::warn("refused to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  // Nothing opens without a display, yet an accepted address still returns true.
  log::info("would open {}", url);
  return true;
}

void Application::wake() { render::Display::wake(); }

}  // namespace platform
