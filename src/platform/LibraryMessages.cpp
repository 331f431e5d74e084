#include "platform/LibraryMessages.h"

#include "platform/Log.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define SLIDORA_HAS_ALSA 1
#endif

namespace platform {
namespace {

void logSdlMessage(void*, int category, SDL_LogPriority priority, const char* message) {
  log::debug("SDL ({}, priority {}): {}", category, int(priority), message ? message : "");
}

#ifdef SLIDORA_HAS_ALSA
// ALSA's snd_lib_error_handler_t, declared here so that no ALSA header or
// link is needed: the library is only ever opened at run time.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void logAlsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
  va_end(args);
  log::debug("ALSA {}:{} ({}){}{}: {}", file ? file : "?", line, function ? function : "?", err ? " error " : "",
             err ? std::to_string(err) : std::string(), log::printable(text));
}
#endif

}  // namespace

void routeSdlMessagesToLog() {
  static bool routed = false;
  if (routed) return;
  routed = true;
  SDL_LogSetOutputFunction(logSdlMessage, nullptr);
}

void routeAlsaMessagesToLog() {
#ifdef SLIDORA_HAS_ALSA
  static bool tried = false;
  if (tried) return;
  tried = true;
  // Kept open for the whole process: the handler lives in this copy of the
  // library, which is the one SDL's audio driver opens by the same name.
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;  // no ALSA, so nothing of it to hear either
  const auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (set) set(logAlsaMessage);
#endif
}

}  // namespace platform
