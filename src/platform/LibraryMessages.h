#pragma once
// SDL and the system sound library (ALSA) print their own diagnostics on
// stderr: a machine without a sound card greets the player with a screen of
// them. These send those lines to the engine's log file instead, where they
// help whoever reads it, and leave the console to the game's own lines.
namespace platform {

// Routes SDL_Log's output into the log (debug level). Safe to call often.
void routeSdlMessagesToLog();
// Routes ALSA's error printing into the log (debug level) when the sound
// library is present; SDL loads the same library later, so the handler
// holds for SDL's audio too. Does nothing elsewhere. Safe to call often.
void routeAlsaMessagesToLog();

}  // namespace platform
