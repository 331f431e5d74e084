/*
 * Checks how a Singleton type fills, searches for and gives up its slot as components wake and are
 * destroyed. Waking normally claims the slot. Instance returns the holder, or searches the scenes
 * when the slot is empty and warns if it finds nothing, while IsInstance only reports whether the
 * slot is filled.
 */
#include "platform/Singleton.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

namespace {

class SingletonProbe : public Singleton<SingletonProbe> {};

// The warning prints this registered name; UnregisteredProbe has none and is named by its class,
// namespace included.
const platform::Registration<SingletonProbe> probeRegistration("SingletonProbe");

// A type whose wake-up hook does not claim the slot, so that only the search
// of Instance can find it.
class LateProbe : public Singleton<LateProbe> {
 public:
  void awake() override {}
};

class UnregisteredProbe : public Singleton<UnregisteredProbe> {};

class SingletonTest : public state_test::StateFixture {
 protected:
  platform::Engine engine;
};

TEST_F(SingletonTest, NoInstanceGivesNullAndOneWarningPerCall) {
  const std::string warning = "An instance of SingletonProbe is needed in the scene, but there is none.";
  const size_t from = platform::log::recordedCount();
  EXPECT_EQ(SingletonProbe::Instance(), nullptr);
  EXPECT_EQ(countLoggedSince(from, warning), 1u);
  EXPECT_EQ(SingletonProbe::Instance(), nullptr);
  EXPECT_EQ(countLoggedSince(from, warning), 2u);
  EXPECT_FALSE(SingletonProbe::IsInstance());
  EXPECT_EQ(countLoggedSince(from, warning), 2u);  // IsInstance never warns
}

TEST_F(SingletonTest, WarningNamesAnUnregisteredTypeByItsClassName) {
  const size_t from = platform::log::recordedCount();
  EXPECT_EQ(UnregisteredProbe::Instance(), nullptr);
  EXPECT_TRUE(loggedSince(from, "An instance of (anonymous namespace)::UnregisteredProbe is needed"));
}

TEST_F(SingletonTest, FirstToWakeClaimsAndASecondRemovesItself) {
  platform::GameObject& first = engine.createObject("first");
  SingletonProbe& probe = first.addComponent<SingletonProbe>();
  EXPECT_TRUE(SingletonProbe::IsInstance());
  EXPECT_EQ(SingletonProbe::Instance(), &probe);

  engine.createObject("second").addComponent<SingletonProbe>();
  // The frame gives the second object time to be removed before find looks for it.
  engine.runFrame();
  EXPECT_EQ(engine.find("second"), nullptr);
  EXPECT_EQ(engine.find("first"), &first);
  EXPECT_EQ(SingletonProbe::Instance(), &probe);
}

TEST_F(SingletonTest, AfterTheInstanceIsGoneANewOneClaims) {
  platform::GameObject& first = engine.createObject("first");
  first.addComponent<SingletonProbe>();
  engine.destroyImmediate(first);
  EXPECT_FALSE(SingletonProbe::IsInstance());

  SingletonProbe& next = engine.createObject("next").addComponent<SingletonProbe>();
  // Were the slot still taken by the destroyed probe, the new object would be gone after this
  // frame.
  engine.runFrame();
  EXPECT_NE(engine.find("next"), nullptr);
  EXPECT_EQ(SingletonProbe::Instance(), &next);
}

TEST_F(SingletonTest, InstanceSearchesTheScenesWhenTheSlotIsEmpty) {
  platform::GameObject& hidden = engine.createObject("hidden");
  hidden.addComponent<LateProbe>();
  // The inactive object was made first, so a search that ignored activity would return its
  // component instead. Once Instance has found the active one, it keeps it in the slot, which is
  // why IsInstance then turns true.
  hidden.setActive(false);
  LateProbe& shown = engine.createObject("shown").addComponent<LateProbe>();
  EXPECT_FALSE(LateProbe::IsInstance());
  EXPECT_EQ(LateProbe::Instance(), &shown);  // the first active one
  EXPECT_TRUE(LateProbe::IsInstance());
}

}  // namespace
