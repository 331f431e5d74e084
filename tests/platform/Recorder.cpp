/*
 * Keeps the journal that the test behaviours write to, offers lookups in it, and registers
 * Recorder so that scene data and calls by name reach its members. Entries stay until a test
 * clears them, so a count covers everything since the last clear.
 */
#include "Recorder.h"

#include <algorithm>

namespace testing_support {

std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

platform::Routine Recorder::waitEndOfFrame() {
  note("routine-begin");
  co_await platform::WaitForEndOfFrame{};
  note("routine-end-of-frame");
}

int countOf(const std::string& entry) { return int(std::count(journal().begin(), journal().end(), entry)); }

int indexOf(const std::string& entry) {
  auto it = std::find(journal().begin(), journal().end(), entry);
  return it == journal().end() ? -1 : int(it - journal().begin());
}

// onUpdate and recordFixed are not in this table, so a test has to set them in C++.
static const platform::Registration<Recorder> registration("Recorder", [](auto& t) {
  t.field("tag", &Recorder::tag);
  t.field("counter", &Recorder::counter);
  t.field("numbers", &Recorder::numbers);
  t.field("other", &Recorder::other);
  t.op("ping", &Recorder::ping);
  t.op("add", &Recorder::add);
  t.routine("waitEndOfFrame", &Recorder::waitEndOfFrame);
});

}  // namespace testing_support
