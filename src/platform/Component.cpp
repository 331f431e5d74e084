/*
 * Hands enabling, routines and delayed calls to the current engine or its scheduler. Names are
 * checked against the registered type first, so an unknown one is logged at the call, not when it
 * comes due. The scheduler calls need an engine to exist; only setEnabled checks for one.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace platform {

// A component not yet attached has no owner and so counts as destroyed too.
bool Component::destroyed() const { return state_.has(ComponentState::Removed) || !owner_ || owner_->destroyed(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "(unregistered)"; }

void Behaviour::setEnabled(bool enabled) {
  if (this->enabled() == enabled) return;
  // The flag changes first because the engine reads it to choose between waking and disabling the
  // behaviour.
  state_.set(ComponentState::Enabled, enabled);
  if (Engine::exists()) Engine::current().onEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled() && !destroyed() && gameObject().activeInHierarchy(); }

void Behaviour::startRoutine(Routine routine) {
  // destroyed() is tested first because gameObject() dereferences the owner, which may be null.
  if (destroyed() || !gameObject().activeInHierarchy()) {
    log::warn("routine not started: \"{}\" is inactive", destroyed() ? "(destroyed)" : gameObject().name());
    return;
  }
  Engine::current().scheduler().start(*this, std::move(routine));
}

bool Behaviour::startRoutine(std::string_view name) {
  const TypeInfo::RoutineStarter* starter = typeInfo() ? typeInfo()->findRoutine(name) : nullptr;
  if (!starter) {
    log::error("\"{}\" is not a routine of {}", name, typeName());
    return false;
  }
  startRoutine((*starter)(*this));
  return true;
}

void Behaviour::stopAllRoutines() { Engine::current().scheduler().stopAll(*this); }

// The negative interval stands for a single call without repeats.
void Behaviour::invoke(std::string_view operation, float seconds) { invokeRepeating(operation, seconds, -1); }

void Behaviour::invokeRepeating(std::string_view operation, float seconds, float interval) {
  if (!typeInfo() || !typeInfo()->findOperation(operation)) {
    log::error("delayed call \"{}\" is not an operation of {}", operation, typeName());
    return;
  }
  Engine::current().scheduler().invoke(*this, operation, seconds, interval);
}

void Behaviour::cancelInvoke(std::string_view operation) {
  Engine::current().scheduler().cancelInvoke(*this, operation);
}

bool Behaviour::isInvoking(std::string_view operation) const {
  return Engine::current().scheduler().isInvoking(*this, operation);
}

}  // namespace platform
