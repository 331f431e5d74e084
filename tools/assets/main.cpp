// slidora-assets: draws every image of the game procedurally and writes them
// as PNG under the resources folder. Nothing is random and nothing is read
// from disk, so a rerun writes the same bytes.
//
// The look: a walnut board frame around a sand-coloured tray of sunken cells;
// blocks with rounded corners, a lit face over a darker side, a rim light and
// gloss; the red target block glossy with white chevrons; horizontal blocks in
// honey and caramel wood, upright ones in teal and ocean blue; white tintable
// buttons and white glyphs; gold stars, coin and lock, a green solved mark.
// The colours are listed in Palette.h.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>

#include "AssetCatalog.h"
#include "Preview.h"

int main(int argc, char** argv) {
  CLI::App app{"Draws the game's images into the resources folder"};
  std::string out = "resources";
  std::string preview;
  app.add_option("--out", out, "resources folder to write into")->capture_default_str();
  app.add_option("--preview", preview, "also write a mock game screen to this PNG file");
  CLI11_PARSE(app, argc, argv);

  std::map<std::string, assets::Canvas> drawn;
  bool ok = true;
  for (const auto& entry : assets::assetCatalog()) {
    assets::Canvas canvas = entry.draw();
    const std::filesystem::path file = std::filesystem::path(out) / entry.path;
    if (canvas.savePng(file)) {
      std::printf("%-36s %4d x %-4d\n", entry.path.c_str(), canvas.width(), canvas.height());
    } else {
      ok = false;
    }
    drawn.emplace(entry.path, std::move(canvas));
  }
  if (!preview.empty() && !assets::composePreview(drawn).savePng(preview)) ok = false;
  return ok ? 0 : 1;
}
