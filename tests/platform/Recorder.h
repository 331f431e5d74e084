#pragma once
// A behaviour for engine tests that writes every hook it receives to a shared
// journal, as "tag:hook".
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

std::vector<std::string>& journal();

class Recorder : public platform::Behaviour {
 public:
  std::string tag = "r";
  int counter = 0;
  std::vector<int> numbers;
  platform::Ref<platform::GameObject> other;
  std::function<void(Recorder&)> onUpdate;  // per-test action in update
  bool recordFixed = false;

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void fixedUpdate() override {
    if (recordFixed) note("fixed");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void ping() { note("ping"); }
  void add(int n) { counter += n; }
  platform::Routine waitEndOfFrame();

  void note(const std::string& what) { journal().push_back(tag + ":" + what); }
};

// Counts journal entries equal to `entry`.
int countOf(const std::string& entry);
// Index of the first journal entry equal to `entry`, or -1.
int indexOf(const std::string& entry);

}  // namespace testing_support
