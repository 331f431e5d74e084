#pragma once
// What the machine the game runs on offers, asked here and nowhere else, so
// that no area above the engine tests for the browser build itself: whether
// threads can start, how the data folder reaches persistent storage, and
// who drives the frames.
#include <chrono>
#include <functional>

namespace platform::host {

// False in the browser build, which has no threads (std::thread cannot
// start there): work meant for a worker then runs on the caller's thread.
bool threadsAvailable();

// Asks that the data folder reach persistent storage after a change. In the
// browser the folder is an in-memory file system that the page copies to
// IndexedDB on request (tools/web/pre.js); elsewhere files persist as they
// are written and this does nothing.
void syncStorage();

// Runs the frames: frame() once a turn until it returns false, then
// finish(), whose value it returns. On the desktop the loop runs here, and
// pace(start of the frame) waits before the next one. In the browser the
// page calls frame() once per display refresh and paces it itself; the
// program's stack stays as it is between the calls (this never returns
// there) and finish() runs when frame() says stop.
int runMainLoop(std::function<bool()> frame, std::function<void(std::chrono::steady_clock::time_point)> pace,
                std::function<int()> finish);

}  // namespace platform::host
