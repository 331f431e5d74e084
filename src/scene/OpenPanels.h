#pragma once
// The panels that sit over a screen (the hint shop, the leaderboard, the
// rating, exit and language dialogs, the hint panel, the win panel), which
// of them is open on top, and what the keyboard and the back key do there:
// the back key closes the top panel through its own close button (the exit
// dialog as Stay, the hint panel as No) before it acts on the screen, and
// leaves the level through the win panel, which has no such button; Tab
// moves the keyboard focus among the top panel's buttons, and Return or
// Space presses the focused one.
#include "platform/Ref.h"

#include <vector>

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace OpenPanels {

struct Open {
  platform::GameObject* panel = nullptr;
  platform::Button* closeButton = nullptr;  // none for a panel the back key leaves alone
  platform::Button* firstFocus = nullptr;   // where the focus starts
};

// The open panel on top, if any (an advert over it does not count: it owns
// the keys while it is shown).
Open top();
// Presses the top panel's close button (leaves through the win panel);
// false when no panel that the back key closes is open. Meant as the
// engine's back-key handler.
bool closeTop();
// The buttons of a panel the keyboard can press, in reading order.
std::vector<platform::Button*> focusable(platform::GameObject& panel);

}  // namespace OpenPanels
