#include "platform/Log.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

namespace {

using platform::Registry;

struct FirstProbe : platform::Behaviour {
  int value = 1;
};
struct SecondProbe : platform::Behaviour {
  int value = 2;
};

// A second registration of a taken name, or of a type under a second name, is
// refused with an error and leaves the first entry whole: its fields, its
// factory and the lookup by C++ type keep working.
TEST(Registry, ASecondRegistrationIsRefusedAndTheFirstStays) {
  ASSERT_TRUE(
      platform::registerType<FirstProbe>("RegistryProbe", [](auto& t) { t.field("value", &FirstProbe::value); }));

  const size_t from = platform::log::recordedCount();
  EXPECT_FALSE(platform::registerType<SecondProbe>("RegistryProbe"));
  EXPECT_TRUE(platform::log::recordedContains("component type \"RegistryProbe\" is registered twice", from));
  EXPECT_FALSE(platform::registerType<FirstProbe>("RegistryProbeAgain"));
  EXPECT_TRUE(platform::log::recordedContains("is refused", from));

  const platform::TypeInfo* byName = Registry::instance().find("RegistryProbe");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName, Registry::instance().find(typeid(FirstProbe)));
  EXPECT_EQ(Registry::instance().find(typeid(SecondProbe)), nullptr);
  EXPECT_EQ(Registry::instance().find("RegistryProbeAgain"), nullptr);
  EXPECT_NE(byName->findField("value"), nullptr);
  const std::shared_ptr<platform::Component> made = byName->create();
  ASSERT_NE(dynamic_cast<FirstProbe*>(made.get()), nullptr);
}

}  // namespace
