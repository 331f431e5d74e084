/*
 * Builds one pack line by handing everything to the puzzle library.
 */
#include "RecordLine.h"

#include "puzzle/Record.h"

namespace levels {

std::string recordLine(const puzzle::Level& level, int moves) { return puzzle::levelRecordLine(level, moves); }

}  // namespace levels
