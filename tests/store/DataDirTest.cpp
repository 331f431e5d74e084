/*
 * Checks how the data folder is chosen and that resolving creates it. The order of the sources is
 * tested through choose, which takes them as plain values. The resolve tests depend on the real
 * environment, so they change variables through ScopedEnv and work inside a temporary folder.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/store/DataDir.h"

namespace {

using platform::DataDir;
using Origin = DataDir::Origin;

struct ChoiceCase {
  const char* name;
  DataDir::Sources sources;
  std::filesystem::path expected;
  Origin origin;
};

TEST(DataDir, EachSourceWinsOverTheOnesAfterIt) {
  // An option or variable is used as it stands, while XDG and HOME get a folder added: "/xdg"
  // becomes "/xdg/slidora". A relative XDG path is passed over in favour of HOME.
  const ChoiceCase cases[] = {
      {"option beats all", {"/opt/dir", "/env/dir", "/xdg", "/home/p"}, "/opt/dir", Origin::Option},
      {"variable beats XDG", {"", "/env/dir", "/xdg", "/home/p"}, "/env/dir", Origin::Variable},
      {"XDG beats HOME", {"", "", "/xdg", "/home/p"}, "/xdg/slidora", Origin::XdgDataHome},
      {"HOME", {"", "", "", "/home/p"}, "/home/p/.local/share/slidora", Origin::Home},
      {"relative XDG is ignored", {"", "", "xdg", "/home/p"}, "/home/p/.local/share/slidora", Origin::Home},
      {"nothing set", {"", "", "", ""}, "slidora-data", Origin::WorkingDirectory},
  };
  for (const auto& c : cases) {
    const auto choice = DataDir::choose(c.sources);
    EXPECT_EQ(choice.path, c.expected) << c.name;
    EXPECT_EQ(choice.origin, c.origin) << c.name;
  }
}

TEST(DataDir, ResolveCreatesTheFolderNamedByTheVariable) {
  store_test::TempDir temp;
  // Neither "nested" nor "data" exists yet, so parent folders must be created too.
  const auto wanted = temp / "nested/data";
  store_test::ScopedEnv variable("SLIDORA_DATA_DIR", wanted.c_str());
  EXPECT_EQ(DataDir::resolve(), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));

  // The explicit option still comes first.
  const auto option = temp / "option";
  EXPECT_EQ(DataDir::resolve(option), option);
  EXPECT_TRUE(std::filesystem::is_directory(option));
}

TEST(DataDir, FallsBackToTheWorkingDirectoryWithAWarning) {
  store_test::TempDir temp;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(temp.path());
  store_test::ScopedEnv variable("SLIDORA_DATA_DIR", nullptr);
  store_test::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  store_test::ScopedEnv home("HOME", nullptr);
  const size_t from = platform::log::recordedCount();
  const auto path = DataDir::resolve();
  // The working directory belongs to the whole process, so it is put back before the checks and
  // before the temporary folder goes.
  std::filesystem::current_path(previous);

  // The temporary path may run through a symbolic link, so it is made canonical before the
  // comparison.
  EXPECT_EQ(path, std::filesystem::canonical(temp.path()) / "slidora-data");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  const std::string warning = store_test::loggedLine("neither XDG_DATA_HOME nor HOME", from);
  EXPECT_NE(warning.find(path.string()), std::string::npos) << warning;
}

}  // namespace
