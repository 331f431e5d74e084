#pragma once
// The engine: loaded scenes and their object trees, the frame, time, waiting
// routines, delayed calls, tweens and scene loading. There is one current
// engine per process (tests make their own); behaviours reach it through
// Engine::current().
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/LoadContext.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Parts of the frame that other layers of the engine fill in: input delivery,
// physics and drawing. Each is optional.
struct FrameHooks {
  std::function<void(std::vector<InputEvent>&)> deliverInput;
  std::function<void(float)> physicsStep;
  std::function<void()> draw;
};

enum class LoadMode { Single, Additive };

class AsyncLoad {
 public:
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class Engine;
  std::string name_;
  bool done_ = false;
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  // ---- The frame ----
  // Runs one frame and returns. Nothing inside it blocks or sleeps.
  void runFrame();
  FrameHooks& hooks() { return hooks_; }
  void queueInput(const InputEvent& event) { input_.push_back(event); }
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  Scheduler& scheduler() { return scheduler_; }
  Tweens& tweens() { return tweens_; }
  bool quitRequested() const { return quit_; }
  void quit() { quit_ = true; }
  // Takes a quit request back: a page in a browser is not closed by its
  // game, which goes on instead (see Game::run).
  void cancelQuit() { quit_ = false; }
  // True while the frame is in its drawing step (for checks in tests).
  bool drawing() const { return drawing_; }
  // True when the last frame left nothing that moves by itself: no tween,
  // no routine waiting for the next frame or the end of one, no behaviour
  // waiting to start, no destruction or scene load on the way, no input
  // queued. Routines and delayed calls that wait for a time do not count:
  // secondsUntilDue() says when the next of them runs. Whether anything
  // drawn changed is the display's to say.
  bool settled() const;
  // Real seconds from the last frame until the next routine or delayed
  // call waiting for a time is due (0 when one is due every frame, infinity
  // when none waits or game time stands still).
  double secondsUntilDue() const;

  // ---- Objects ----
  // A new empty object: a child of `parent`, or a root of the scene (the
  // active scene when none is given).
  GameObject& createObject(std::string name, GameObject* parent = nullptr, Scene* scene = nullptr);
  // A copy of a live object's subtree, with copies of its components.
  GameObject* instantiate(const GameObject& original, GameObject* parent);
  // A new subtree from template data (the object format of scene files).
  GameObject* instantiate(const Json& objectData, GameObject* parent, const std::string& origin);
  // Destroyed at the end of the frame (after the per-frame hooks and before drawing).
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Destroyed at once: hooks run now, and handles report it gone now.
  void destroyImmediate(GameObject& object);
  void dontDestroyOnLoad(GameObject& object);
  // Calls the operation of that name on every behaviour of the object that
  // has one; false when none has.
  bool sendMessage(GameObject& object, std::string_view operation, const Json& argument = Json());

  // The first active object with that name in the loaded scenes (in load
  // order, each tree top to bottom), or a path "parent/child".
  GameObject* find(std::string_view nameOrPath) const;
  // Every active object with that name, in the same order.
  std::vector<GameObject*> findAll(std::string_view name) const;
  template <typename T>
  T* findObjectOfType(bool includeInactive = false) const;

  // ---- Scenes ----
  // The scene list: build index -> name. Scene files are resources/scenes/NAME.json.
  void setSceneList(std::vector<std::string> names);
  const std::vector<std::string>& sceneList() const { return sceneList_; }
  // Whether a scene of that name (or path) can be loaded.
  bool isInSceneList(std::string_view pathOrName) const;
  void setSceneLoader(std::function<std::optional<Json>(const std::string& name)> loader) {
    sceneLoader_ = std::move(loader);
  }
  // Where "template" entries of scene files are read from (resources by path).
  void setTemplateLoader(std::function<std::optional<Json>(const std::string& path)> loader) {
    templateLoader_ = std::move(loader);
  }
  // Loaded at the end of this frame. False when the scene is not in the list.
  // A scene may be named by its path ("levels/MainMenu"): the last part is its name.
  bool loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
  bool loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
  // Loads the scenes asked for so far now instead of at the end of the next
  // frame. The program does so once before its first frame, which then
  // shows the first scene rather than an empty canvas.
  void loadPendingScenes() { processSceneLoads(false); }
  // Loaded in the background: ready at the end of a later frame.
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Additive);
  // Loads a scene now from data (tests and tools).
  Scene& loadSceneNow(const std::string& name, const Json& data, LoadMode mode = LoadMode::Additive);
  std::vector<Scene*> loadedScenes() const;
  Scene* activeScene() const;
  Scene* findScene(std::string_view name) const;
  bool isSceneLoaded(std::string_view name) const { return findScene(name) != nullptr; }

  // ---- Used by objects and behaviours ----
  void onParentChanged(GameObject& object);
  void onActiveChanged(GameObject& object);
  void onComponentAdded(GameObject& object, Component& component);
  void onEnabledChanged(Behaviour& behaviour);
  // Objects or components moved, or new ones joined the tree.
  void onTreeOrderChanged();

  // Visits every object of the loaded scenes top to bottom; `visit` returns
  // false to skip an object's children. Inactive subtrees are skipped unless asked.
  void forEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive = false) const;

 private:
  struct PendingLoad {
    std::string name;
    LoadMode mode;
    std::shared_ptr<AsyncLoad> async;
    uint64_t readyFrame;
  };

  struct ActivityChange {
    GameObject* object;
    bool nowActive;
  };
  void computeActivity(GameObject& object, std::vector<ActivityChange>& changes);
  void runActivityHooks(const std::vector<ActivityChange>& changes);
  void refreshActivity(GameObject& object);
  void wake(Behaviour& behaviour);
  void enable(Behaviour& behaviour);
  void disable(Behaviour& behaviour);
  void retire(Behaviour& behaviour);
  void runStarts();
  void runUpdates();
  void runFixedSteps(float gameDelta);

  // The behaviours that want a hook: start (live, not yet started), update
  // and fixed update (live, unless the type turned out to have none). A
  // behaviour joins and leaves as its state changes (syncLists), so the
  // frame never searches the tree for them. Each phase runs its list in tree
  // order (prepare): after a change of the tree's order one walk lays every
  // list out again; members that join out of order in an unchanged tree are
  // merged in by their tree rank; otherwise nothing is done.
  enum Hook { kStart, kUpdate, kFixedUpdate, kHookCount };
  struct HookList {
    std::vector<Behaviour*> items;  // nullptr where a member has left
    size_t sorted = 0;              // leading items known to be in tree order
    size_t holes = 0;
    uint32_t lastRank = 0;  // tree rank of items[sorted - 1]
  };
  void syncLists(Behaviour& behaviour);
  void joinList(Hook hook, Behaviour& behaviour);
  void leaveList(Hook hook, Behaviour& behaviour);
  // Puts the list in tree order without holes, and copies it to `snapshot`
  // (hooks may change the list while the phase runs over the copy).
  void prepare(Hook hook, std::vector<Behaviour*>& snapshot);
  void rankBehaviours();

  void processDestroyQueue();
  void destroyNow(GameObject& object);
  void processSceneLoads(bool frameEnd);
  Scene* loadSceneFromList(const std::string& name, LoadMode mode);
  void unloadAllExceptPersistent();
  std::shared_ptr<GameObject> buildTree(const Json& data, LoadContext& ctx, int depth = 0);
  void buildComponents(GameObject& object, const Json& list, LoadContext& ctx);
  Json expandTemplate(const Json& data, LoadContext& ctx, int depth);
  void adopt(std::shared_ptr<GameObject> object, GameObject* parent, Scene* scene);
  std::shared_ptr<GameObject> copyTree(const GameObject& original);
  Scene& persistentScene();

  std::unique_ptr<Clock> clock_;
  Time time_;
  double fixedAccumulator_ = 0;
  Scheduler scheduler_;
  Tweens tweens_;
  FrameHooks hooks_;
  std::vector<InputEvent> input_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::string> sceneList_;
  std::function<std::optional<Json>(const std::string&)> sceneLoader_;
  std::function<std::optional<Json>(const std::string&)> templateLoader_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<std::shared_ptr<GameObject>> graveyard_;  // freed at the end of the frame
  std::vector<std::shared_ptr<Component>> componentGraveyard_;
  HookList lists_[kHookCount];
  bool ranksValid_ = false;  // every behaviour in the tree has its tree rank
  std::vector<Behaviour*> scratch_;
  bool quit_ = false;
  bool drawing_ = false;
  Scene* activeScene_ = nullptr;
};

template <typename T>
T* Engine::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  forEachObject(
      [&](GameObject& o) {
        if (found) return false;
        if (T* t = o.getComponent<T>()) {
          found = t;
          return false;
        }
        return true;
      },
      includeInactive);
  return found;
}

}  // namespace platform
