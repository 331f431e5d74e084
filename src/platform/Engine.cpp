#include "platform/Engine.h"

#include "platform/Log.h"
#include "platform/Registry.h"

#include <algorithm>

namespace platform {
namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
  if (currentEngine) log::warn("a second engine replaces the current one");
  currentEngine = this;
}

Engine::~Engine() {
  // Tear the trees down without running hooks: the process or test is ending.
  scenes_.clear();
  graveyard_.clear();
  if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() { return *currentEngine; }
bool Engine::exists() { return currentEngine != nullptr; }

// ---------------------------------------------------------------- the frame

// One frame, in this order:
//   1. time advances by the clock's tick (game time scaled by the time scale);
//   2. start hooks of behaviours that became active and enabled since the
//      previous frame (so a block built at the end of the last frame has
//      started before a press reaches it);
//   3. the fixed physics steps that are due (fixedUpdate, then the physics world);
//   4. input events: pointer press, drag, release and enter, and keys;
//   5. per-frame hooks (update), top to bottom through each scene's tree;
//   6. waiting routines due this frame (next frame, seconds), then delayed
//      calls, then tweens;
//   7. destruction requested so far in the frame;
//   8. drawing;
//   9. routines waiting for the end of the frame;
//  10. destruction requested since step 7, then scene loads: those requested
//      during the frame and background loads that have become ready.
// Behaviours created during a frame get their start hook at step 2 of the next.
void Engine::runFrame() {
  const double real = clock_->tick();
  time_.unscaledDeltaTime = float(real);
  time_.deltaTime = float(real * time_.timeScale);
  time_.realTime += real;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  scheduler_.setNow(time_.time, time_.realTime, time_.frameCount);

  runStarts();
  runFixedSteps(time_.deltaTime);

  {
    // Delivered every frame, also with no events, so per-frame input state
    // (a key that went down this frame) is reset.
    std::vector<InputEvent> events;
    events.swap(input_);
    for (const auto& e : events)
      if (e.type == InputEvent::Type::Quit) quit_ = true;
    if (hooks_.deliverInput) hooks_.deliverInput(events);
  }

  runUpdates();

  scheduler_.resumeTimed();
  scheduler_.runDelayedCalls();
  tweens_.update(time_.deltaTime, time_.unscaledDeltaTime);

  processDestroyQueue();

  if (hooks_.draw) {
    drawing_ = true;
    hooks_.draw();
    drawing_ = false;
  }

  scheduler_.resumeEndOfFrame();

  processDestroyQueue();
  processSceneLoads(true);
  graveyard_.clear();
  componentGraveyard_.clear();
}

void Engine::collectBehaviours(std::vector<Behaviour*>& out) const {
  out.clear();
  forEachObject([&](GameObject& o) {
    for (const auto& c : o.components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled_ && !b->removed_) out.push_back(b);
    return true;
  });
}

void Engine::runStarts() {
  std::vector<Behaviour*> list;
  collectBehaviours(list);
  for (Behaviour* b : list) {
    // Earlier hooks may have destroyed or disabled it; the memory lives until frame end.
    if (b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->start();
  }
}

void Engine::runUpdates() {
  collectBehaviours(scratch_);
  for (Behaviour* b : scratch_)
    if (b->started_ && b->isActiveAndEnabled()) b->update();
}

void Engine::runFixedSteps(float gameDelta) {
  fixedAccumulator_ += gameDelta;
  // A long stall runs a bounded number of steps rather than freezing.
  int steps = 0;
  std::vector<Behaviour*> list;
  while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < 8) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    ++steps;
    collectBehaviours(list);
    for (Behaviour* b : list)
      if (b->started_ && b->isActiveAndEnabled()) b->fixedUpdate();
    if (hooks_.physicsStep) hooks_.physicsStep(Time::fixedDeltaTime);
  }
  if (steps == 8) fixedAccumulator_ = 0;
}

// ---------------------------------------------------------------- activity

void Engine::computeActivity(GameObject& object, std::vector<ActivityChange>& changes) {
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : object.scene_ != nullptr;
  std::vector<std::pair<GameObject*, bool>> stack{{&object, parentActive}};
  while (!stack.empty()) {
    auto [o, above] = stack.back();
    stack.pop_back();
    const bool now = above && o->activeSelf_ && !o->destroyed_;
    if (now != o->activeInHierarchy_) {
      o->activeInHierarchy_ = now;
      changes.push_back({o, now});
    } else if (!now) {
      continue;  // nothing below an inactive object that stays inactive changes
    }
    // Children in reverse so that they come off the stack in order.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back({it->get(), now});
  }
}

void Engine::wake(Behaviour& b) {
  if (!b.awoken_) {
    b.awoken_ = true;
    b.awake();
  }
  if (b.enabled_ && !b.enableNotified_ && b.isActiveAndEnabled()) {
    b.enableNotified_ = true;
    b.onEnable();
  }
}

void Engine::runActivityHooks(const std::vector<ActivityChange>& changes) {
  for (const auto& change : changes) {
    GameObject& o = *change.object;
    // An earlier hook may have changed this object again; follow its state now.
    auto components = o.components_;  // hooks may add components
    for (auto& c : components) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || b->removed_ || o.destroyed_) continue;
      if (o.activeInHierarchy_ && change.nowActive) {
        wake(*b);
      } else if (!o.activeInHierarchy_ && !change.nowActive) {
        if (b->enableNotified_) {
          b->enableNotified_ = false;
          b->onDisable();
        }
        scheduler_.stopAll(*b);
      }
    }
  }
}

void Engine::refreshActivity(GameObject& object) {
  std::vector<ActivityChange> changes;
  computeActivity(object, changes);
  runActivityHooks(changes);
}

void Engine::onParentChanged(GameObject& object) { refreshActivity(object); }
void Engine::onActiveChanged(GameObject& object) { refreshActivity(object); }

void Engine::onComponentAdded(GameObject& object, Component& component) {
  if (auto* b = dynamic_cast<Behaviour*>(&component); b && object.activeInHierarchy_) wake(*b);
}

void Engine::onEnabledChanged(Behaviour& b) {
  if (b.destroyed() || !b.gameObject().activeInHierarchy_) return;
  if (b.enabled_) {
    wake(b);
  } else if (b.enableNotified_) {
    b.enableNotified_ = false;
    b.onDisable();
  }
}

// ---------------------------------------------------------------- objects

Scene& Engine::persistentScene() {
  for (auto& s : scenes_)
    if (s->isPersistent()) return *s;
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", Scene::kPersistentIndex));
  return *scenes_.back();
}

Scene* Engine::activeScene() const {
  if (activeScene_) return activeScene_;
  for (const auto& s : scenes_)
    if (!s->isPersistent()) return s.get();
  return nullptr;
}

void Engine::adopt(std::shared_ptr<GameObject> object, GameObject* parent, Scene* scene) {
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
    scene = parent->scene_;
  } else {
    if (!scene) scene = activeScene();
    if (!scene) {
      scenes_.push_back(std::make_unique<Scene>("Untitled", Scene::kRuntimeIndex));
      scene = scenes_.back().get();
    }
    scene->roots_.push_back(object);
  }
  std::vector<GameObject*> subtree{object.get()};
  for (size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->scene_ = scene;
    for (auto& c : subtree[i]->children_) subtree.push_back(c.get());
  }
  refreshActivity(*object);
}

GameObject& Engine::createObject(std::string name, GameObject* parent, Scene* scene) {
  auto object = std::make_shared<GameObject>(std::move(name));
  GameObject& ref = *object;
  adopt(std::move(object), parent, scene);
  return ref;
}

std::shared_ptr<GameObject> Engine::copyTree(const GameObject& original) {
  auto copy = std::make_shared<GameObject>(original.name_);
  copy->localPosition_ = original.localPosition_;
  copy->localScale_ = original.localScale_;
  copy->localRotation_ = original.localRotation_;
  copy->activeSelf_ = original.activeSelf_;
  for (const auto& c : original.components_) {
    if (c->removed_) continue;
    const TypeInfo* type = c->typeInfo();
    if (!type || !type->copy) {
      log::error("cannot copy component {} of \"{}\"", c->typeName(), original.name_);
      continue;
    }
    auto component = type->copy(*c);
    component->type_ = type;
    copy->attach(std::move(component));
  }
  for (const auto& child : original.children_) {
    if (child->destroyed_) continue;
    auto childCopy = copyTree(*child);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
  if (original.destroyed_) return nullptr;
  auto copy = copyTree(original);
  GameObject* ref = copy.get();
  adopt(std::move(copy), parent, parent ? nullptr : original.scene_);
  return ref;
}

GameObject* Engine::instantiate(const Json& objectData, GameObject* parent, const std::string& origin) {
  LoadContext ctx(origin);
  auto object = buildTree(objectData, ctx);
  if (!object) return nullptr;
  ctx.addRoot(object.get());
  ctx.runDeferred();
  GameObject* ref = object.get();
  adopt(std::move(object), parent, nullptr);
  return ref;
}

void Engine::destroy(GameObject& object) {
  if (object.destroyed_ || object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.push_back(object.ref());
}

void Engine::destroy(Component& component) {
  if (component.destroyed()) return;
  componentDestroyQueue_.push_back(component.refAs<Component>());
}

void Engine::destroyImmediate(GameObject& object) { destroyNow(object); }

void Engine::destroyNow(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> subtree{&object};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (auto& c : subtree[i]->children_) subtree.push_back(c.get());
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b) continue;
      if (b->enableNotified_) {
        b->enableNotified_ = false;
        b->onDisable();
      }
      scheduler_.stopAll(*b);
    }
  }
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_) b->onDestroy();
  // onDestroy may itself have destroyed the object (or a parent).
  if (object.destroyed_) return;
  for (GameObject* o : subtree) {
    o->destroyed_ = true;
    o->activeInHierarchy_ = false;
  }
  auto* list = object.parent_ ? &object.parent_->children_ : object.scene_ ? &object.scene_->roots_ : nullptr;
  if (list) {
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &object; });
    if (it != list->end()) {
      graveyard_.push_back(*it);  // memory stays valid until the end of the frame
      list->erase(it);
    }
  }
}

void Engine::processDestroyQueue() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) destroyNow(*o);
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enableNotified_) {
          b->enableNotified_ = false;
          b->onDisable();
        }
        scheduler_.stopAll(*b);
        if (b->awoken_) b->onDestroy();
      }
      c->removed_ = true;
      auto& list = c->owner_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) {
        componentGraveyard_.push_back(*it);
        list.erase(it);
      }
    }
  }
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.root();
  if (root.destroyed_) return;
  Scene& persistent = persistentScene();
  if (root.scene_ == &persistent) return;
  auto self = root.shared_from_this();
  if (root.scene_) std::erase_if(root.scene_->roots_, [&](const auto& p) { return p.get() == &root; });
  persistent.roots_.push_back(self);
  std::vector<GameObject*> subtree{&root};
  for (size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->scene_ = &persistent;
    for (auto& c : subtree[i]->children_) subtree.push_back(c.get());
  }
}

void Engine::forEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
  std::vector<GameObject*> stack;
  for (const auto& scene : scenes_) {
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (!visit(*o)) continue;
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  bool fromRoot = false;
  if (!nameOrPath.empty() && nameOrPath.front() == '/') {
    fromRoot = true;
    nameOrPath.remove_prefix(1);
  }
  const size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  GameObject* found = nullptr;
  forEachObject([&](GameObject& o) {
    if (found) return false;
    if (o.name_ == first && (!fromRoot || !o.parent_)) {
      GameObject* target = rest.empty() ? &o : o.findChild(rest);
      if (target && target->activeInHierarchy_) {
        found = target;
        return false;
      }
    }
    return !fromRoot;
  });
  return found;
}

std::vector<GameObject*> Engine::findAll(std::string_view name) const {
  std::vector<GameObject*> found;
  forEachObject([&](GameObject& o) {
    if (o.name_ == name) found.push_back(&o);
    return true;
  });
  return found;
}

// ---------------------------------------------------------------- scenes

void Engine::setSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> list;
  for (const auto& s : scenes_) list.push_back(s.get());
  return list;
}

Scene* Engine::findScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

namespace {
std::string_view sceneNameOf(std::string_view pathOrName) {
  const size_t slash = pathOrName.find_last_of('/');
  return slash == std::string_view::npos ? pathOrName : pathOrName.substr(slash + 1);
}
}  // namespace

bool Engine::isInSceneList(std::string_view pathOrName) const {
  const std::string_view name = sceneNameOf(pathOrName);
  return std::find(sceneList_.begin(), sceneList_.end(), name) != sceneList_.end();
}

bool Engine::sendMessage(GameObject& object, std::string_view operation, const Json& argument) {
  bool answered = false;
  auto components = object.components_;
  for (auto& c : components) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b || b->removed_ || !b->typeInfo()) continue;
    if (const TypeInfo::Operation* op = b->typeInfo()->findOperation(operation)) {
      (*op)(*b, argument);
      answered = true;
    }
  }
  return answered;
}

bool Engine::loadScene(std::string_view pathOrName, LoadMode mode) {
  const std::string_view name = sceneNameOf(pathOrName);
  if (std::find(sceneList_.begin(), sceneList_.end(), name) == sceneList_.end()) {
    log::error("scene \"{}\" is not in the scene list", name);
    return false;
  }
  pendingLoads_.push_back({std::string(name), mode, nullptr, time_.frameCount});
  return true;
}

bool Engine::loadScene(int buildIndex, LoadMode mode) {
  if (buildIndex < 0 || size_t(buildIndex) >= sceneList_.size()) {
    log::error("no scene with build index {}", buildIndex);
    return false;
  }
  return loadScene(sceneList_[size_t(buildIndex)], mode);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view pathOrName, LoadMode mode) {
  const std::string_view name = sceneNameOf(pathOrName);
  auto handle = std::make_shared<AsyncLoad>();
  handle->name_ = std::string(name);
  if (std::find(sceneList_.begin(), sceneList_.end(), name) == sceneList_.end()) {
    log::error("scene \"{}\" is not in the scene list", name);
    handle->done_ = true;  // done, with nothing loaded
    return handle;
  }
  // At least one whole frame runs before the scene appears.
  pendingLoads_.push_back({std::string(name), mode, handle, time_.frameCount + 2});
  return handle;
}

void Engine::processSceneLoads(bool) {
  if (pendingLoads_.empty()) return;
  std::vector<PendingLoad> due;
  std::vector<PendingLoad> later;
  for (auto& p : pendingLoads_) (p.readyFrame <= time_.frameCount ? due : later).push_back(std::move(p));
  pendingLoads_ = std::move(later);
  for (auto& p : due) {
    loadSceneFromList(p.name, p.mode);
    if (p.async) p.async->done_ = true;
  }
}

void Engine::unloadAllExceptPersistent() {
  for (auto& scene : scenes_) {
    if (scene->isPersistent()) continue;
    auto roots = scene->roots_;
    for (auto& r : roots) destroyNow(*r);
  }
  std::erase_if(scenes_, [](const auto& s) { return !s->isPersistent(); });
  activeScene_ = nullptr;
}

Scene* Engine::loadSceneFromList(const std::string& name, LoadMode mode) {
  std::optional<Json> data = sceneLoader_ ? sceneLoader_(name) : std::nullopt;
  if (!data) {
    log::error("scene \"{}\" could not be read", name);
    return nullptr;
  }
  return &loadSceneNow(name, *data, mode);
}

Scene& Engine::loadSceneNow(const std::string& name, const Json& data, LoadMode mode) {
  if (mode == LoadMode::Single) unloadAllExceptPersistent();
  const auto it = std::find(sceneList_.begin(), sceneList_.end(), name);
  const int index = it == sceneList_.end() ? Scene::kRuntimeIndex : int(it - sceneList_.begin());
  scenes_.push_back(std::make_unique<Scene>(name, index));
  Scene& scene = *scenes_.back();
  if (mode == LoadMode::Single || !activeScene_) activeScene_ = &scene;

  LoadContext ctx("scene " + name);
  const Json objects = data["objects"];
  if (!objects.isArray()) ctx.error("a scene file needs an \"objects\" list");
  std::vector<std::shared_ptr<GameObject>> roots;
  for (size_t i = 0; i < objects.count(); ++i)
    if (auto root = buildTree(objects[i], ctx)) {
      ctx.addRoot(root.get());
      roots.push_back(std::move(root));
    }
  ctx.runDeferred();

  // Every object is in place before any behaviour wakes, so awake hooks can
  // find the rest of the scene.
  std::vector<ActivityChange> changes;
  for (auto& root : roots) {
    std::vector<GameObject*> subtree{root.get()};
    for (size_t i = 0; i < subtree.size(); ++i) {
      subtree[i]->scene_ = &scene;
      for (auto& c : subtree[i]->children_) subtree.push_back(c.get());
    }
    scene.roots_.push_back(root);
  }
  for (auto& root : roots) computeActivity(*root, changes);
  for (GameObject* o : ctx.survivors)
    if (!o->parent_) dontDestroyOnLoad(*o);
  runActivityHooks(changes);
  log::info("scene \"{}\" loaded", name);
  return scene;
}

}  // namespace platform
