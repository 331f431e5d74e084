/*
 * Copies the fields of a block, an exit or a level into new JSON objects; values are not checked,
 * so callers must supply valid ones.
 */
#include "board/LevelRecord.h"

platform::Json BlockNode::SaveToJSON() const {
  platform::Json json = platform::Json::object();
  json.set("x", x).set("y", y).set("w", w).set("h", h);
  return json;
}

platform::Json ExitArea::SaveToJSON() const {
  platform::Json json = platform::Json::object();
  json.set("x", x).set("y", y);
  return json;
}

platform::Json BlockLevel::SaveToJSON() const {
  platform::Json json = platform::Json::object();
  json.set("b", b).set("e", e).set("w", w).set("h", h);
  return json;
}
