/*
 * Pairs output paths with closures that draw the images, so building the list renders nothing: an
 * image is drawn only when its entry's draw is called. That happens after assetCatalog has
 * returned, so the closures hold copies of the loop values they use. Block, focus ring, exit and
 * cell sprites all take cellPixels, which keeps them at one scale.
 */
#include "AssetCatalog.h"

#include "AppIconArt.h"
#include "BlockArt.h"
#include "BoardArt.h"
#include "IconArt.h"
#include "MarkArt.h"
#include "WidgetArt.h"

namespace assets {

std::vector<AssetEntry> assetCatalog() {
  std::vector<AssetEntry> entries;
  // blockShape and styleOf send any number above 4 to their default, so a sixth entry here would
  // repeat block 5 under a new name instead of failing.
  for (int type = 1; type <= 5; ++type) {
    entries.push_back({"slidora/sprite/blocks" + std::to_string(type) + ".png",
                       [type] { return drawBlock(type, cellPixels); }});
  }
  // One ring per footprint, not per type: blocks 1 and 2 are both 2x1 and share focus2x1.png.
  for (const auto& [x, y] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 1}, std::pair{1, 3}}) {
    // x and y are structured bindings, which C++17 does not let a lambda capture by name, hence
    // the init captures.
    entries.push_back({"slidora/sprite/focus" + std::to_string(x) + "x" + std::to_string(y) + ".png",
                       [x = x, y = y] { return drawBlockFocus(x, y, cellPixels); }});
  }
  entries.push_back({"slidora/sprite/exitarea.png", [] { return drawExitArea(cellPixels); }});
  entries.push_back({"slidora/sprite/board.png", [] { return drawBoard(); }});
  entries.push_back({"slidora/sprite/cell.png", [] { return drawCell(cellPixels); }});

  entries.push_back({"ui/button.png", [] { return drawButton(); }});
  entries.push_back({"ui/button_round.png", [] { return drawRoundButton(128); }});
  entries.push_back({"ui/panel.png", [] { return drawPanel(); }});
  entries.push_back({"ui/star_full.png", [] { return drawStar(true, 128); }});
  entries.push_back({"ui/star_empty.png", [] { return drawStar(false, 128); }});
  entries.push_back({"ui/lock.png", [] { return drawLock(96); }});
  entries.push_back({"ui/check.png", [] { return drawCheck(96); }});
  entries.push_back({"ui/hint.png", [] { return drawHint(96); }});
  entries.push_back({"ui/coin.png", [] { return drawCoin(96); }});
  const std::pair<const char*, Glyph> glyphs[] = {
      {"back", Glyph::Back},          {"next", Glyph::Next},     {"retry", Glyph::Retry},     {"undo", Glyph::Undo},
      {"menu", Glyph::Menu},          {"music_on", Glyph::MusicOn}, {"music_off", Glyph::MusicOff},
      {"sfx_on", Glyph::SfxOn},       {"sfx_off", Glyph::SfxOff}};
  for (const auto& [name, glyph] : glyphs) {
    entries.push_back({std::string("ui/") + name + ".png", [glyph = glyph] { return drawGlyph(glyph, 96); }});
  }
  entries.push_back({"ui/background.png", [] { return drawBackground(180, 320); }});
  entries.push_back({"ui/white.png", [] { return drawWhite(4); }});
  entries.push_back({"ui/focus.png", [] { return drawFocusRing(128); }});
  entries.push_back({"ui/logo.png", [] { return drawLogo(256); }});

  // The program's icon at the sizes desktops, the window and the web page ask for.
  for (int size : appIconSizes) {
    // The size sets both the file name and the pixels drawn, so the two cannot disagree.
    entries.push_back({"icons/slidora-" + std::to_string(size) + ".png", [size] { return drawAppIcon(size); }});
  }
  entries.push_back({"icons/slidora-maskable-512.png", [] { return drawMaskableIcon(512); }});
  return entries;
}

}  // namespace assets
