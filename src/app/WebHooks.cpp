// Functions of the browser build that the page and its end-to-end test call
// through Module.ccall, to look at the running game from outside.
#ifdef __EMSCRIPTEN__
#include "platform/store/PreferenceStore.h"

#include <emscripten.h>

extern "C" {

// The stored whole number of a preference key, or fallback when it holds none.
EMSCRIPTEN_KEEPALIVE int slidora_pref_int(const char* key, int fallback) {
  return platform::prefs().findInt(key).value_or(fallback);
}

}  // extern "C"
#endif
