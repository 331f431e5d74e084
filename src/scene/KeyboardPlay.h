#pragma once
// Plays the game from the keyboard (desktop and browser). On the game
// screen: Tab picks the next block in reading order of the blocks' top-left
// cells (the first when none is picked, wrapping round), Shift+Tab the
// previous; the arrow keys along the picked block's axis slide it one cell
// per press (presses that slide the picked block on count as one move, as
// one drag does); u or Ctrl+Z undoes, r retries, h opens the hint panel, as their
// buttons do. The picked block stays picked after it moves and wears a gold
// outline. While a panel is open (OpenPanels) Tab and Shift+Tab move a gold
// focus ring among its buttons and Return or Space presses the focused one.
// The ring shows only once the keyboard has been used.
#include "platform/Component.h"
#include "platform/Keys.h"
#include "platform/Ref.h"

#include <vector>

class BlockOnMouseDrag;

class KeyboardPlay : public platform::Behaviour {
 public:
  void update() override;

  // The picked block, if any (the script driver and tests).
  BlockOnMouseDrag* picked() const { return picked_.get(); }
  // The game screen's blocks in reading order of their top-left cells: rows
  // from the top, each from the left.
  static std::vector<BlockOnMouseDrag*> blocksInReadingOrder();

 private:
  void panelKey(const platform::KeyPress& key, platform::GameObject& panel);
  void boardKey(const platform::KeyPress& key);
  void pick(BlockOnMouseDrag* block);
  void focus(platform::GameObject* button);
  void pressGameButton(const char* name) const;
  void undo();

  platform::Ref<BlockOnMouseDrag> picked_;
  platform::Ref<platform::GameObject> pickMark_;    // the outline on the picked block
  platform::Ref<platform::GameObject> focusPanel_;  // the panel the focus belongs to
  platform::Ref<platform::GameObject> focused_;     // the focused button
  platform::Ref<platform::GameObject> focusMark_;   // the ring around it
  bool keyboardUsed_ = false;
  bool carryOn_ = false;  // the next slide of the picked block carries on its last move
};
