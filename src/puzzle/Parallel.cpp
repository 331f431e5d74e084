/*
 * Holds one process-wide atomic switch that threadCount reads before choosing workers.
 */
#include "puzzle/Parallel.h"

namespace puzzle {
namespace {
std::atomic<bool> allowed{true};
}  // namespace

void allowThreads(bool allow) { allowed = allow; }
bool threadsAllowed() { return allowed; }

}  // namespace puzzle
