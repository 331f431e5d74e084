/*
 * Turns a label's settings into a text style and a canvas box, then has the display draw the text
 * in it. The measuring is separate from the drawing, so the same style and box can be had without
 * drawing.
 */
#include "platform/components/Label.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/components/Camera.h"
#include "platform/components/Widget.h"
#include "platform/render/Display.h"

#include <cmath>

namespace platform {

bool Label::layout(const Camera& camera, render::TextStyle& style, render::RectF& box) const {
  const ScreenBox screen = widgetBox(gameObject(), camera);
  // Only the vertical scale sets the text size. A font size of 32 on an object scaled to 0.5 gives
  // 16 pixels at the default camera, and 32 again when orthographicSize is halved to 320.
  const float scale = std::fabs(gameObject().lossyScale().y) / camera.unitsPerPixel();
  // A label scaled down to almost nothing is refused before style and box are written, so they
  // hold no result after false.
  if (scale <= 0.01f) return false;
  style.fontSize = fontSize * scale;
  style.color = color;
  style.bold = bold;
  style.shrinkToFit = shrinkToFit;
  style.maxLines = maxLines;
  // Any word other than left or right centres the text; valign falls back to the middle in the
  // same way.
  style.hAlign = align == "left"    ? render::HAlign::Left
                 : align == "right" ? render::HAlign::Right
                                    : render::HAlign::Centre;
  style.vAlign = valign == "top"      ? render::VAlign::Top
                 : valign == "bottom" ? render::VAlign::Bottom
                                      : render::VAlign::Middle;
  box = {screen.x, screen.y, screen.w, screen.h};
  return true;
}

void Label::draw(render::Display& display, const Camera& camera) {
  if (text.empty()) return;
  render::TextStyle style;
  render::RectF box;
  // layout must run first, because it fills the box that isDrawable checks.
  if (!layout(camera, style, box) || !isDrawable({box.w, box.h})) return;
  display.drawText(text, style, box);
}

Label* Label::firstOn(GameObject* object) {
  if (!object) return nullptr;
  if (Label* label = object->getComponent<Label>()) return label;
  return object->getComponentInChildren<Label>(true);
}

void registerLabel() {
  registerType<Label>("Label", [](auto& t) {
    t.field("text", &Label::text);
    t.field("fontSize", &Label::fontSize);
    t.field("color", &Label::color);
    t.field("align", &Label::align);
    t.field("valign", &Label::valign);
    t.field("bold", &Label::bold);
    t.field("shrinkToFit", &Label::shrinkToFit);
    t.field("maxLines", &Label::maxLines);
    t.field("sortingOrder", &Label::sortingOrder);
    t.field("enabled", &Label::enabled);
  });
}

}  // namespace platform
