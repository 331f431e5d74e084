#include "RecordLine.h"

#include "board/LevelRecord.h"

namespace levels {

std::string recordLine(const puzzle::Level& level, int moves) {
  BlockLevel record;
  for (const puzzle::Block& block : level.blocks) {
    BlockNode node;
    node.x = block.x;
    node.y = block.y;
    node.w = block.w;
    node.h = block.h;
    record.b.push(node.SaveToJSON());
  }
  ExitArea exit;
  exit.x = level.exitX;
  exit.y = level.exitY;
  record.e = exit.SaveToJSON();
  record.w = level.width;
  record.h = level.height;

  platform::Json stored = platform::Json::object();
  stored.set("moves", moves);
  platform::Json json = record.SaveToJSON();
  json.set("s", stored);
  return json.dump();
}

}  // namespace levels
