#include "RecordLine.h"

#include "puzzle/Record.h"

namespace levels {

std::string recordLine(const puzzle::Level& level, int moves) {
  // Members in the order the game's record writer uses: blocks, exit, size,
  // then the stored minimum.
  puzzle::Record blocks = puzzle::Record::array();
  for (const puzzle::Block& block : level.blocks)
    blocks.push_back({{"x", block.x}, {"y", block.y}, {"w", block.w}, {"h", block.h}});
  puzzle::Record record = puzzle::Record::object();
  record["b"] = std::move(blocks);
  record["e"] = {{"x", level.exitX}, {"y", level.exitY}};
  record["w"] = level.width;
  record["h"] = level.height;
  record["s"] = {{"moves", moves}};
  return puzzle::dumpRecord(record);
}

}  // namespace levels
