/*
 * Picks the folder for the player's data and gets it ready in separate stages. fromEnvironment()
 * gathers the candidates, choose() ranks them without touching the disk, prepare() makes the path
 * absolute and creates the folder, and report() logs the outcome. The origin travels with the path
 * so that the log can name the setting responsible.
 */
#include "platform/store/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "platform/Log.h"

namespace platform {
namespace {

// Unset and empty variables both come out as an empty string, which choose() passes over.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

const char* describe(DataDir::Origin origin) {
  switch (origin) {
    case DataDir::Origin::Option: return "--data-dir";
    case DataDir::Origin::Variable: return "SLIDORA_DATA_DIR";
    case DataDir::Origin::XdgDataHome: return "XDG_DATA_HOME";
    case DataDir::Origin::Home: return "HOME";
    case DataDir::Origin::WorkingDirectory: return "the working directory";
  }
  return "?";
}

}  // namespace

DataDir::Sources DataDir::fromEnvironment(const std::filesystem::path& option) {
  return Sources{option, environment("SLIDORA_DATA_DIR"), environment("XDG_DATA_HOME"), environment("HOME")};
}

DataDir::Choice DataDir::choose(const Sources& sources) {
  // This path and the variable's below are taken exactly as given; the XDG and HOME choices have
  // the game's own subfolder added.
  if (!sources.option.empty()) return {sources.option, Origin::Option};
  if (!sources.dataDirVariable.empty()) return {sources.dataDirVariable, Origin::Variable};
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (!sources.xdgDataHome.empty() && std::filesystem::path(sources.xdgDataHome).is_absolute())
    return {std::filesystem::path(sources.xdgDataHome) / "slidora", Origin::XdgDataHome};
  // With XDG_DATA_HOME "data" and HOME "/home/u", the relative value is passed over and the result
  // is /home/u/.local/share/slidora.
  if (!sources.home.empty())
    return {std::filesystem::path(sources.home) / ".local" / "share" / "slidora", Origin::Home};
  return {"slidora-data", Origin::WorkingDirectory};
}

DataDir::Prepared DataDir::prepare(const std::filesystem::path& option) {
  const Choice choice = choose(fromEnvironment(option));
  std::error_code ec;
  // A relative choice is tied to the working directory of this moment, so a later change of
  // directory does not move the data.
  std::filesystem::path path = std::filesystem::absolute(choice.path, ec);
  if (ec) path = choice.path;
  ec.clear();
  std::filesystem::create_directories(path, ec);
  // Kept apart from `error`, because report() needs a reason to print even when no error code was
  // set.
  const bool usable = !ec && std::filesystem::is_directory(path);
  return {path, choice.origin, ec, usable};
}

void DataDir::report(const Prepared& prepared) {
  const std::string path = prepared.path.string();
  // This warning comes in addition to the line below that tells whether the folder can be used.
  if (prepared.origin == Origin::WorkingDirectory)
    log::warn("neither XDG_DATA_HOME nor HOME is set; keeping the player's data in {}", path);
  if (!prepared.usable) {
    log::error("cannot create the data directory {} (from {}): {}", path, describe(prepared.origin),
               prepared.error ? prepared.error.message() : "not a directory");
  } else {
    log::info("data directory {} (from {})", path, describe(prepared.origin));
  }
}

std::filesystem::path DataDir::resolve(const std::filesystem::path& option) {
  const Prepared prepared = prepare(option);
  report(prepared);
  return prepared.path;
}

}  // namespace platform
