/*
 * Turns pointer events on a block into moves of the editor's picked-up block and into marks in its
 * occupancy grid. A press chooses the object to drag and stores it in the editor's newPickUp,
 * which the drag and release handlers read instead of their own object, since a palette press
 * drags a copy. getCurrentGrid turns the block's position into cGridPos and canplace; the
 * occupancy methods and the release depend on those values, so it has to run after each move and
 * before them.
 */
#include "editor/DragInEditor.h"

#include "editor/LevelEditor.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/Label.h"
#include "platform/components/RectTransform.h"
#include "platform/components/SpriteRenderer.h"

#include <cmath>
#include <string>

using namespace platform;

namespace {

constexpr float kDragDepth = -0.02f;  // in front of the board while dragged
const Color kFreeTint{0.35f, 0.85f, 0.45f, 0.45f};
const Color kTakenTint{0.9f, 0.2f, 0.2f, 0.45f};

}  // namespace

// Looks up only the references that are still empty, so an object not found in start is searched
// for again on the next press.
void DragInEditor::findSceneObjects() {
  Engine& engine = Engine::current();
  if (!txtSize)
    if (GameObject* o = engine.find("txtSize"))
      if (Label* label = Label::firstOn(o)) txtSize = label->refAs<Label>();
  if (!chessBoard)
    if (GameObject* o = engine.find("editorBoard")) chessBoard = o->ref();
  if (!placerect)
    if (GameObject* o = engine.find("placeRect")) placerect = o->ref();
  if (!levelEditor)
    if (GameObject* o = engine.find("Canvas"))
      if (auto* editor = o->getComponent<LevelEditor>()) levelEditor = editor->refAs<LevelEditor>();
}

void DragInEditor::start() {
  findSceneObjects();
  // A missing object is only reported; the handlers test their references again before using them.
  if (!levelEditor || !placerect || !chessBoard)
    log::error("editor: block \"{}\" finds no \"Canvas\" editor, \"placeRect\" or \"editorBoard\"",
               gameObject().name());
}

void DragInEditor::onPointerEnter(const PointerEvent&) {
  LevelEditor* editor = levelEditor.get();
  if (!editor) return;
  const int32_t size = editor->sizeFromLabel();
  // The one number on the label sets both sides, so the editor board is square. resizeGrid is held
  // back once the container has a child.
  editor->gridSizeX = editor->gridSizeY = size;
  GameObject* holder = container.get();
  if (holder && holder->childCount() == 0) editor->resizeGrid();
}

Vec3 DragInEditor::pointerWorld(const PointerEvent& e) const {
  // Press and drag must convert the pointer in the same way, or the offset taken at the press
  // would not fit later positions.
  if (const Camera* camera = cam.get()) return camera->screenToWorld(e.screen, screenPoint.z);
  return e.world;
}

void DragInEditor::onPointerDown(const PointerEvent& e) {
  findSceneObjects();
  LevelEditor* editor = levelEditor.get();
  if (!editor) return;
  Engine& engine = Engine::current();
  if (GameObject* o = engine.find("container")) container = o->ref();
  if (GameObject* o = engine.find("gameCam"))
    if (auto* camera = o->getComponent<Camera>()) cam = camera->refAs<Camera>();
  // The main camera stands in when no "gameCam" with a camera was found.
  if (!cam)
    if (Camera* camera = Camera::main()) cam = camera->refAs<Camera>();

  GameObject& pressed = gameObject();
  const Vec3 at = pressed.position();
  if (const Camera* camera = cam.get()) {
    const Vec2 screen = camera->worldToScreen(at);
    screenPoint = {screen.x, screen.y, 0};
  }
  const Vec3 pointer = pointerWorld(e);
  // Keeps the grabbed point under the pointer: a block at x = 3 pressed at 3.5 gives -0.5, so a
  // pointer at 5.5 puts the block at 5.
  offset = at - pointer;

  // A palette block gives a copy to drag; a block on the board is dragged itself.
  const bool fromPalette = pressed.name().find("new_") == std::string::npos;
  GameObject* dragged = &pressed;
  if (fromPalette) {
    // Without the reset, the drag and release that follow this press would act on the block picked
    // up before.
    if (engine.find("new_blocks1") && pressed.name() == "blocks1") {
      editor->newPickUp.reset();  // only one start block on the board
      return;
    }
    GameObject* holder = container.get();
    if (!holder) return;
    dragged = engine.instantiate(pressed, holder);
    if (!dragged) return;
    // The prefix is what marks a block as placed: a later press on the copy finds "new_" in its
    // name and lifts it instead of copying it again.
    dragged->setName("new_" + pressed.name());
  }
  editor->newPickUp = dragged->ref();
  dragged->setPosition(at);
  // zoomx and zoomy are the block's size in cells; a name without a kind leaves them as they were.
  if (const std::optional<EditorBlockKind> kind = editorBlockKind(dragged->name())) {
    zoomx = float(kind->w);
    zoomy = float(kind->h);
  }

  // Scale the block so that its image covers exactly zoomx by zoomy cells.
  const Vec2 cell = editor->cellSize();
  if (const auto* sprite = dragged->getComponent<SpriteRenderer>()) {
    const Vec2 drawn = sprite->boundsSize();
    if (drawn.x > 0 && drawn.y > 0) {
      const Vec3 s = dragged->localScale();
      // The present scale is corrected by wanted size over drawn size: scale 1, 2 cells of 0.5 and
      // a drawn width of 0.8 give 1.25. A block that already fits gets a factor of 1.
      dragged->setLocalScale({s.x * zoomx * cell.x / drawn.x, s.y * zoomy * cell.y / drawn.y, s.z});
    }
  }
  const Vec3 p = dragged->position();
  dragged->setPosition({p.x, p.y, kDragDepth});

  if (GameObject* highlight = placerect.get())
    if (auto* rect = highlight->getComponent<RectTransform>()) {
      const Vec3 scale = highlight->lossyScale();
      // The size is in the highlight's local units, so its total scale is divided out: 2 cells of
      // 0.5 under a scale of 0.01 give 100. A scale of 0 counts as 1 to avoid dividing by zero.
      rect->size = {zoomx * cell.x / (scale.x != 0 ? scale.x : 1), zoomy * cell.y / (scale.y != 0 ? scale.y : 1)};
    }

  // This must come before the cells are freed, because setCurrentGrid clears the cells at
  // cGridPos, which is worked out here.
  getCurrentGrid(*dragged);
  // A lifted block frees its cells. A new copy has none yet: it starts on
  // the palette, which may overlap the board's cell range on a small screen.
  if (!fromPalette) setCurrentGrid(*dragged, 0);
}

void DragInEditor::onPointerDrag(const PointerEvent& e) {
  LevelEditor* editor = levelEditor.get();
  GameObject* dragged = editor ? editor->newPickUp.get() : nullptr;
  if (!dragged) return;
  const Vec3 p = pointerWorld(e) + offset;
  dragged->setPosition({p.x, p.y, kDragDepth});
  getCurrentGrid(*dragged);
}

bool DragInEditor::targetInRange() const {
  const LevelEditor* editor = levelEditor.get();
  if (!editor) return false;
  // The upper limit leaves room for the whole block: on a side of 6, a block 2 cells wide may
  // start at 4 at most. The lower limit also protects the size_t casts in the occupancy methods,
  // where a negative cell would become a huge index.
  return cGridPos.x >= 0 && cGridPos.y >= 0 && cGridPos.x <= float(editor->gridSizeX) - zoomx &&
         cGridPos.y <= float(editor->gridSizeY) - zoomy;
}

void DragInEditor::showHighlight(bool shown, bool blocked) {
  GameObject* highlight = placerect.get();
  Image* image = highlight ? highlight->getComponent<Image>() : nullptr;
  if (!image) return;
  image->enabled = shown;
  image->color = blocked ? kTakenTint : kFreeTint;
}

void DragInEditor::getCurrentGrid(GameObject& block) {
  LevelEditor* editor = levelEditor.get();
  if (!editor) return;
  int32_t x = 0, y = 0;
  editor->cellOf(block.position(), x, y);
  cGridPos = {float(x), float(y)};
  canplace = targetInRange();
  // Off the board the highlight is hidden, although it is still moved along with the target below.
  showHighlight(canplace, canplace && checkIntersection());
  if (GameObject* highlight = placerect.get()) {
    const Vec3 corner = editor->boardCorner();
    const Vec2 cell = editor->cellSize();
    highlight->setPosition({corner.x + cell.x * float(x), corner.y + cell.y * float(y), 0});
  }
}

// The block argument is not used: the name and size come from newPickUp. Nothing is written when
// the target is out of range or the name has no kind.
void DragInEditor::setCurrentGrid(GameObject&, int32_t value) {
  LevelEditor* editor = levelEditor.get();
  GameObject* dragged = editor ? editor->newPickUp.get() : nullptr;
  if (!dragged || !targetInRange()) return;
  const std::optional<EditorBlockKind> kind = editorBlockKind(dragged->name());
  if (!kind) return;
  const auto x0 = size_t(cGridPos.x), y0 = size_t(cGridPos.y);
  // A 2 by 1 block at (3, 4) writes [3][4] and [4][4]. The size tests cover an occupancy grid
  // smaller than the grid size says.
  for (size_t i = x0; i < x0 + size_t(kind->w); ++i)
    for (size_t j = y0; j < y0 + size_t(kind->h); ++j)
      if (i < editor->occupied.size() && j < editor->occupied[i].size()) editor->occupied[i][j] = value;
}

bool DragInEditor::checkIntersection() const {
  const LevelEditor* editor = levelEditor.get();
  const GameObject* dragged = editor ? editor->newPickUp.get() : nullptr;
  // False here means only that no taken cell was found, not that the block may land, so
  // onPointerUp tests canplace as well.
  if (!dragged || !targetInRange()) return false;
  const std::optional<EditorBlockKind> kind = editorBlockKind(dragged->name());
  if (!kind) return false;
  const auto x0 = size_t(cGridPos.x), y0 = size_t(cGridPos.y);
  for (size_t i = x0; i < x0 + size_t(kind->w); ++i)
    for (size_t j = y0; j < y0 + size_t(kind->h); ++j)
      if (i < editor->occupied.size() && j < editor->occupied[i].size() && editor->occupied[i][j] != 0) return true;
  return false;
}

void DragInEditor::onPointerUp(const PointerEvent&) {
  LevelEditor* editor = levelEditor.get();
  GameObject* dragged = editor ? editor->newPickUp.get() : nullptr;
  if (!dragged) return;
  showHighlight(false, false);
  if (canplace && !checkIntersection()) {
    const Vec3 corner = editor->boardCorner();
    const Vec2 cell = editor->cellSize();
    // Snaps to the cell corner and returns z from the drag depth to 0.
    dragged->setPosition({corner.x + cell.x * cGridPos.x, corner.y + cell.y * cGridPos.y, 0});
    placed = true;
    setCurrentGrid(*dragged, 1);
  } else {
    // A lifted block had its cells freed at the press, so deleting it leaves no marks behind.
    placed = false;
    Engine::current().destroyImmediate(*dragged);
    if (GameObject* highlight = placerect.get()) highlight->setPosition({-999999, 0, 0});
    editor->newPickUp.reset();
  }
  editor->recordData(false);
}

void registerDragInEditor() {
  // Only myId is registered as a field; the handlers find their scene objects by name.
  platform::registerType<DragInEditor>("DragInEditor", [](auto& t) { t.field("myId", &DragInEditor::myId); });
}
