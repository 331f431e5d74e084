#pragma once
// A single-line text field whose text can be selected and copied to the
// clipboard (the level editor shows its export line in one). The text is
// drawn by the Label it points to; the selection highlight is an object
// shown while the text is selected.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace platform {

class Label;

class InputField : public Behaviour {
 public:
  Ref<Label> textLabel;
  Ref<GameObject> selection;
  bool readOnly = true;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  bool selected() const { return selected_; }
  void selectAll();
  void deselect();
  // Puts the selected text on the clipboard; false when nothing is selected.
  bool copy();

  void awake() override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  friend struct InputFieldFields;
  void show();
  std::string text_;
  bool selected_ = false;
};

// The system clipboard when a display exists, else one kept in memory.
struct Clipboard {
  static void set(const std::string& text);
  static std::string get();
};

}  // namespace platform
