#include "platform/Engine.h"

#include "platform/Log.h"
#include "platform/Registry.h"

#include <algorithm>
#include <limits>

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

bool Engine::settled() const {
  const HookList& starts = lists_[kStart];
  return tweens_.count() == 0 && input_.empty() && pendingLoads_.empty() && destroyQueue_.empty() &&
         componentDestroyQueue_.empty() && starts.items.size() == starts.holes && !scheduler_.nextDue().everyFrame;
}

double Engine::secondsUntilDue() const {
  const Scheduler::NextDue next = scheduler_.nextDue();
  if (next.everyFrame) return 0;
  double seconds = std::max(0.0, next.realTime - time_.realTime);
  if (time_.timeScale > 0 && next.gameTime < std::numeric_limits<double>::infinity())
    seconds = std::min(seconds, std::max(0.0, (next.gameTime - time_.time) / time_.timeScale));
  return seconds;
}

// ---------------------------------------------------------------- hook lists

namespace {
constexpr StateFlags<ComponentState> kRunning{ComponentState::Live, ComponentState::Started};

// Every behaviour of the object, also ones a hook adds meanwhile.
template <typename Visit>
void forEachBehaviour(const std::vector<std::shared_ptr<Component>>& components, Visit visit) {
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i]->isBehaviour()) visit(static_cast<Behaviour&>(*components[i]));
}
}  // namespace

void Engine::syncLists(Behaviour& b) {
  const bool live = b.state_.has(ComponentState::Live);
  const bool wants[kHookCount] = {
      live && !b.state_.has(ComponentState::Started),
      live && !b.state_.has(ComponentState::NoUpdate),
      live && !b.state_.has(ComponentState::NoFixedUpdate),
  };
  for (int h = 0; h < kHookCount; ++h) {
    const bool member = b.slots_[h] != Behaviour::kNoSlot;
    if (wants[h] && !member)
      joinList(Hook(h), b);
    else if (!wants[h] && member)
      leaveList(Hook(h), b);
  }
}

void Engine::joinList(Hook hook, Behaviour& b) {
  HookList& list = lists_[hook];
  // A member that comes after every sorted one keeps the list in order.
  if (ranksValid_ && list.sorted == list.items.size() && (list.sorted == 0 || b.treeRank_ > list.lastRank)) {
    ++list.sorted;
    list.lastRank = b.treeRank_;
  }
  b.slots_[hook] = uint32_t(list.items.size());
  list.items.push_back(&b);
}

void Engine::leaveList(Hook hook, Behaviour& b) {
  HookList& list = lists_[hook];
  list.items[b.slots_[hook]] = nullptr;
  ++list.holes;
  b.slots_[hook] = Behaviour::kNoSlot;
}

void Engine::onTreeOrderChanged() {
  ranksValid_ = false;
  for (HookList& list : lists_) list.sorted = 0;
}

// One walk gives every behaviour its tree rank and lays every list out again
// in tree order.
void Engine::rankBehaviours() {
  constexpr uint32_t kUnplaced = Behaviour::kNoSlot - 1;  // a member whose place is not known yet
  std::vector<Behaviour*> before[kHookCount];
  for (int h = 0; h < kHookCount; ++h) {
    before[h].swap(lists_[h].items);
    for (Behaviour* b : before[h])
      if (b) b->slots_[h] = kUnplaced;
  }
  uint32_t rank = 0;
  for (const auto& scene : scenes_)
    forEachInSubtrees(scene->roots_, [&](GameObject& o) {
      for (const auto& c : o.components_) {
        if (!c->isBehaviour()) continue;
        auto& b = static_cast<Behaviour&>(*c);
        b.treeRank_ = rank++;
        for (int h = 0; h < kHookCount; ++h)
          if (b.slots_[h] == kUnplaced) {
            b.slots_[h] = uint32_t(lists_[h].items.size());
            lists_[h].items.push_back(&b);
          }
      }
    });
  for (int h = 0; h < kHookCount; ++h) {
    HookList& list = lists_[h];
    // Members are live, so in a loaded tree; should one not be, it keeps a place at the end.
    for (Behaviour* b : before[h])
      if (b && b->slots_[h] == kUnplaced) {
        b->treeRank_ = rank++;
        b->slots_[h] = uint32_t(list.items.size());
        list.items.push_back(b);
      }
    list.sorted = list.items.size();
    list.holes = 0;
    list.lastRank = list.items.empty() ? 0 : list.items.back()->treeRank_;
  }
  ranksValid_ = true;
}

void Engine::prepare(Hook hook, std::vector<Behaviour*>& snapshot) {
  HookList& list = lists_[hook];
  std::vector<Behaviour*>& items = list.items;
  // The tree's order changed: one walk lays out every list again.
  if (!ranksValid_ && (list.sorted < items.size() || list.holes > 0)) rankBehaviours();
  bool moved = false;
  if (list.holes > 0) {
    size_t kept = 0, keptSorted = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i]) continue;
      if (i < list.sorted) ++keptSorted;
      items[kept++] = items[i];
    }
    items.resize(kept);
    list.sorted = keptSorted;
    list.holes = 0;
    moved = true;
  }
  if (list.sorted < items.size()) {
    // Members that joined out of order in an unchanged tree: merged in by rank.
    const auto byRank = [](const Behaviour* a, const Behaviour* b) { return a->treeRank_ < b->treeRank_; };
    const auto middle = items.begin() + long(list.sorted);
    std::sort(middle, items.end(), byRank);
    std::inplace_merge(items.begin(), middle, items.end(), byRank);
    list.sorted = items.size();
    list.lastRank = items.back()->treeRank_;
    moved = true;
  }
  if (moved)
    for (size_t i = 0; i < items.size(); ++i) items[i]->slots_[hook] = uint32_t(i);
  // Hooks may change the list while the phase runs; the phase runs over the
  // members it began with, each checked when its turn comes.
  snapshot.assign(items.begin(), items.end());
}

void Engine::runStarts() {
  prepare(kStart, scratch_);
  for (Behaviour* b : scratch_) {
    // Earlier hooks may have destroyed or disabled it; the memory lives until frame end.
    if (!b->state_.has(ComponentState::Live) || b->state_.has(ComponentState::Started)) continue;
    b->state_.set(ComponentState::Started);
    syncLists(*b);
    b->start();
  }
}

void Engine::runUpdates() {
  prepare(kUpdate, scratch_);
  for (Behaviour* b : scratch_) {
    if (!b->state_.hasAll(kRunning)) continue;
    b->update();
    if (b->state_.has(ComponentState::NoUpdate)) syncLists(*b);  // the type has none: drop it
  }
}

void Engine::runFixedSteps(float gameDelta) {
  fixedAccumulator_ += gameDelta;
  // A long stall runs a bounded number of steps rather than freezing.
  int steps = 0;
  while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < 8) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    ++steps;
    prepare(kFixedUpdate, scratch_);
    for (Behaviour* b : scratch_) {
      if (!b->state_.hasAll(kRunning)) continue;
      b->fixedUpdate();
      if (b->state_.has(ComponentState::NoFixedUpdate)) syncLists(*b);
    }
    if (hooks_.physicsStep) hooks_.physicsStep(Time::fixedDeltaTime);
  }
  if (steps == 8) fixedAccumulator_ = 0;
}

// ---------------------------------------------------------------- activity

void Engine::computeActivity(GameObject& object, std::vector<ActivityChange>& changes) {
  // Parents come before their children, so each looks at its parent's new state.
  forEachInSubtree(object, [&](GameObject& o) {
    const bool above = o.parent_ ? o.parent_->activeInHierarchy() : o.scene_ != nullptr;
    const bool now = above && o.activeSelf() && !o.destroyed();
    if (now != o.activeInHierarchy()) {
      o.state_.set(ObjectState::ActiveInHierarchy, now);
      changes.push_back({&o, now});
      return true;
    }
    return now;  // nothing below an inactive object that stays inactive changes
  });
}

void Engine::enable(Behaviour& b) {
  b.state_.set(ComponentState::Live);
  syncLists(b);
  b.onEnable();
}

void Engine::disable(Behaviour& b) {
  if (!b.state_.has(ComponentState::Live)) return;
  b.state_.clear(ComponentState::Live);
  syncLists(b);
  b.onDisable();
}

// Out of every list for good (its component or object is destroyed).
void Engine::retire(Behaviour& b) {
  b.state_.clear(ComponentState::Live);
  syncLists(b);
}

void Engine::wake(Behaviour& b) {
  if (!b.awoken()) {
    b.state_.set(ComponentState::Awoken);
    b.awake();
  }
  if (b.enabled() && !b.state_.has(ComponentState::Live) && b.isActiveAndEnabled()) enable(b);
}

void Engine::runActivityHooks(const std::vector<ActivityChange>& changes) {
  for (const auto& change : changes) {
    GameObject& o = *change.object;
    // An earlier hook may have changed this object again; follow its state now.
    auto components = o.components_;  // hooks may add components
    forEachBehaviour(components, [&](Behaviour& b) {
      if (b.state_.has(ComponentState::Removed) || o.destroyed()) return;
      if (o.activeInHierarchy() && change.nowActive) {
        wake(b);
      } else if (!o.activeInHierarchy() && !change.nowActive) {
        disable(b);
        scheduler_.stopAll(b);
      }
    });
  }
}

void Engine::refreshActivity(GameObject& object) {
  std::vector<ActivityChange> changes;
  computeActivity(object, changes);
  runActivityHooks(changes);
}

void Engine::onParentChanged(GameObject& object) {
  onTreeOrderChanged();
  refreshActivity(object);
}

void Engine::onActiveChanged(GameObject& object) { refreshActivity(object); }

void Engine::onComponentAdded(GameObject& object, Component& component) {
  onTreeOrderChanged();
  if (component.isBehaviour() && object.activeInHierarchy()) wake(static_cast<Behaviour&>(component));
}

void Engine::onEnabledChanged(Behaviour& b) {
  if (b.destroyed() || !b.gameObject().activeInHierarchy()) return;
  if (b.enabled())
    wake(b);
  else
    disable(b);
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
  object->setSceneOfSubtree(scene);
  onTreeOrderChanged();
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
  copy->state_.set(ObjectState::ActiveSelf, original.activeSelf());
  for (const auto& c : original.components_) {
    if (c->state_.has(ComponentState::Removed)) continue;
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
    if (child->destroyed()) continue;
    auto childCopy = copyTree(*child);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
  if (original.destroyed()) return nullptr;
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
  if (object.destroyed() || object.state_.has(ObjectState::DestroyRequested)) return;
  object.state_.set(ObjectState::DestroyRequested);
  destroyQueue_.push_back(object.ref());
}

void Engine::destroy(Component& component) {
  if (component.destroyed()) return;
  componentDestroyQueue_.push_back(component.refAs<Component>());
}

void Engine::destroyImmediate(GameObject& object) { destroyNow(object); }

void Engine::destroyNow(GameObject& object) {
  if (object.destroyed()) return;
  std::vector<GameObject*> subtree;
  forEachInSubtree(object, [&](GameObject& o) { subtree.push_back(&o); });
  for (GameObject* o : subtree)
    forEachBehaviour(o->components_, [&](Behaviour& b) {
      disable(b);
      scheduler_.stopAll(b);
    });
  // An onDisable hook may have destroyed the object (or a parent) already.
  if (object.destroyed()) return;
  for (GameObject* o : subtree)
    forEachBehaviour(o->components_, [](Behaviour& b) {
      if (b.awoken()) b.onDestroy();
    });
  // onDestroy may itself have destroyed the object (or a parent).
  if (object.destroyed()) return;
  for (GameObject* o : subtree) {
    o->state_.set(ObjectState::Destroyed);
    o->state_.clear(ObjectState::ActiveInHierarchy);
    forEachBehaviour(o->components_, [&](Behaviour& b) { retire(b); });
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
      if (c->isBehaviour()) {
        auto& b = static_cast<Behaviour&>(*c);
        disable(b);
        scheduler_.stopAll(b);
        if (b.awoken()) b.onDestroy();
        retire(b);
      }
      c->state_.set(ComponentState::Removed);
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
  if (root.destroyed()) return;
  Scene& persistent = persistentScene();
  if (root.scene_ == &persistent) return;
  auto self = root.shared_from_this();
  if (root.scene_) std::erase_if(root.scene_->roots_, [&](const auto& p) { return p.get() == &root; });
  persistent.roots_.push_back(self);
  root.setSceneOfSubtree(&persistent);
  onTreeOrderChanged();
}

void Engine::forEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
  for (const auto& scene : scenes_)
    forEachInSubtrees(scene->roots_, [&](GameObject& o) {
      if (o.destroyed() || (!includeInactive && !o.activeInHierarchy())) return false;
      return visit(o);
    });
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
      if (target && target->activeInHierarchy()) {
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
  forEachBehaviour(components, [&](Behaviour& b) {
    if (b.state_.has(ComponentState::Removed) || !b.typeInfo()) return;
    if (const TypeInfo::Operation* op = b.typeInfo()->findOperation(operation)) {
      (*op)(b, argument);
      answered = true;
    }
  });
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
    root->setSceneOfSubtree(&scene);
    scene.roots_.push_back(root);
  }
  onTreeOrderChanged();
  for (auto& root : roots) computeActivity(*root, changes);
  for (GameObject* o : ctx.survivors)
    if (!o->parent_) dontDestroyOnLoad(*o);
  runActivityHooks(changes);
  log::info("scene \"{}\" loaded", name);
  return scene;
}

}  // namespace platform
