/*
 * Classifies blocks by size: blockTypeOf gives the type code, using the index only to tell the red
 * block from other 2x1 blocks.
 */
#include "puzzle/Level.h"

namespace puzzle {

int blockTypeOf(const Block& block, size_t index) {
  if (block.w == 2 && block.h == 1) return index == 0 ? kRedBlock : kShortHorizontal;
  if (block.w == 1 && block.h == 2) return kShortVertical;
  if (block.w == 3 && block.h == 1) return kLongHorizontal;
  if (block.w == 1 && block.h == 3) return kLongVertical;
  // Sizes that get here, such as 2x2, fail hasBlockShape.
  return kShortHorizontal;
}

bool hasBlockShape(const Block& block) {
  return (block.h == 1 && (block.w == 2 || block.w == 3)) || (block.w == 1 && (block.h == 2 || block.h == 3));
}

}  // namespace puzzle
