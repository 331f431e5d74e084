/*
 * Keeps a line of text and whether it is selected, and pushes both to the label and highlight
 * object after each change. Selection is all or nothing, and copying passes the whole text to the
 * clipboard.
 */
#include "platform/components/InputField.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/components/Label.h"
#include "platform/render/Display.h"

namespace platform {

namespace {
std::string& memoryClipboard() {
  static std::string text;
  return text;
}
}  // namespace

void Clipboard::set(const std::string& text) {
  if (Services::display) Services::display->setClipboardText(text);
  // Kept even when a display takes the text, so get() still has the last text set here if it is
  // called without one.
  memoryClipboard() = text;
}

std::string Clipboard::get() { return Services::display ? Services::display->getClipboardText() : memoryClipboard(); }

void InputField::show() {
  // Either reference may be empty; the part that is missing is then skipped.
  if (Label* label = textLabel.get()) label->text = text_;
  if (GameObject* highlight = selection.get()) highlight->setActive(selected_);
}

void InputField::setText(std::string text) {
  text_ = std::move(text);
  selected_ = false;
  show();
}

void InputField::selectAll() {
  // Empty text is never selected, so copy() then returns false and leaves the clipboard as it was.
  selected_ = !text_.empty();
  show();
}

void InputField::deselect() {
  selected_ = false;
  show();
}

bool InputField::copy() {
  if (!selected_) return false;
  Clipboard::set(text_);
  return true;
}

void InputField::awake() { show(); }

// A tap selects the whole line and copies it, which is what a designer
// wants from an export field on a phone.
void InputField::onPointerUp(const PointerEvent&) {
  selectAll();
  copy();
}

struct InputFieldFields {
  // Only stores the text. The label receives it when awake() calls show().
  static void text(InputField& f, const Json& v, LoadContext&) { f.text_ = v.asText(); }
};

void registerInputField() {
  registerType<InputField>("InputField", [](auto& t) {
    t.field("textLabel", &InputField::textLabel);
    t.field("selection", &InputField::selection);
    t.field("readOnly", &InputField::readOnly);
    t.field("text", std::function<void(InputField&, const Json&, LoadContext&)>(&InputFieldFields::text));
    t.op("selectAll", &InputField::selectAll);
    t.op("deselect", &InputField::deselect);
  });
}

}  // namespace platform
