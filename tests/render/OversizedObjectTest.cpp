// Scene objects whose drawn size is absurd (a broken size or scale in the
// data) are not drawn, and a log line names them; the others still draw.
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Presenter.h"
#include "platform/render/Display.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each case puts one absurd object in the centre of the canvas beside a small normal one, draws
// it, and then reads pixels back. This shows that the bad object is skipped without taking its
// neighbour with it.
TEST(OversizedObjects, AreNotDrawnAndNamedInTheLog) {
  struct Case {
    const char* name;
    const char* components;
    const char* logged;
  };
  // The three rows go past the limit by different routes: height alone, a 10-pixel size multiplied
  // by a scale of 1e7, and a label 1e30 wide. Only the first checks the full message with its
  // numbers.
  const Case cases[] = {
      {"TallImage", R"([{"type":"RectTransform","size":[600,2000000]},{"type":"Image","color":"#ff0000"}])",
       "object \"root/TallImage\": a drawn size of 600 x 2000000 canvas pixels is past the limit of 65536"},
      {"HugeScale", R"([{"type":"RectTransform","size":[10,10]},{"type":"Image","color":"#ff0000"}])",
       "object \"root/HugeScale\": a drawn size of"},
      {"HugeLabel", R"([{"type":"RectTransform","size":[1e30,10]},{"type":"Label","text":"x"}])",
       "object \"root/HugeLabel\": a drawn size of"},
  };
  auto display = render::Display::createHeadless();
  ASSERT_NE(display, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string scale = std::string(c.name) == "HugeScale" ? "[1e7,1e7,1]" : "[1,1,1]";
    const std::string scene =
        std::string(
            R"({"objects":[{"name":"camera","components":[{"type":"Camera","orthographicSize":640,"background":"#000000"}]},
        {"name":"root","children":[{"name":")") +
        c.name + R"(","scale":)" + scale + R"(,"components":)" + c.components + R"(}]},
        {"name":"fine","position":[-300,0],"components":[{"type":"RectTransform","size":[20,20]},{"type":"Image","color":"#00ff00"}]}]})";
    Engine engine;
    engine.setSceneList({"Oversized"});
    // The loader captures scene by reference, which works because scene is declared before engine
    // and so outlives it.
    engine.setSceneLoader([&](const std::string&) -> std::optional<Json> { return Json::parse(scene); });
    engine.loadScene("Oversized");
    engine.runFrame();
    // Taken after the frame has run, so the message must come from drawing.
    const size_t mark = log::recordedCount();
    display->beginFrame({0, 0, 0, 1});
    Presenter presenter(*display);
    presenter.draw();
    EXPECT_TRUE(log::recordedContains(c.logged, mark));
    // The canvas centre, where the oversized object would cover the black background.
    const Color middle = display->readPixel(360, 640);
    EXPECT_LT(middle.r + middle.g + middle.b, 0.1f) << "the oversized object was drawn";
    // The normal object sits 300 left of centre, at 360 - 300 = 60, and its 20-pixel width covers
    // this point.
    EXPECT_GT(display->readPixel(60, 640).g, 0.9f) << "the other object was not drawn";
    // Once named, not again every frame.
    const size_t again = log::recordedCount();
    presenter.draw();
    EXPECT_FALSE(log::recordedContains("a drawn size of", again));
  }
}

}  // namespace
