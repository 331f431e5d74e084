#pragma once
// Runs a plain-text script against the running game: one command a line,
// "#" starts a comment. Every end-to-end test of the game is such a script.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Game;

namespace platform {
class GameObject;
}

// What a command can do: run frames, feed input, look things up, fail.
class ScriptContext {
 public:
  explicit ScriptContext(Game& game) : game_(game) {}
  Game& game() { return game_; }
  void frames(int count);
  // Pointer input at a canvas point, each followed by one frame.
  void pointerDown(float x, float y);
  void pointerMove(float x, float y);
  void pointerUp();
  float pointerX() const { return x_; }
  float pointerY() const { return y_; }
  // The first active object of that name or path, or a failure.
  platform::GameObject* object(const std::string& nameOrPath);
  // The canvas point at the centre of an object (widget rectangle,
  // collision shape, sprite or position, in that order).
  bool centreOf(const platform::GameObject& object, float& x, float& y);
  // Marks the command failed; the driver prints the line and the reason.
  void fail(std::string reason) {
    if (failure_.empty()) failure_ = std::move(reason);
  }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  void clearFailure() { failure_.clear(); }
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  // Where expect-log looks from: the log line after the previous expect-log.
  size_t logMark = 0;
  // Texts of error-level log lines the script expects ("#!expects-error:").
  std::vector<std::string> expectedErrors;
  // The first error-level line logged since the previous call that no
  // expected text matches; empty when there is none.
  std::string unexpectedError();

 private:
  Game& game_;
  float x_ = 0, y_ = 0;
  std::string failure_;
  bool quit_ = false;
  size_t errorMark_ = 0;  // from the start of the process: start-up errors count too
};

struct ScriptCommand {
  std::string usage;  // for the error message and the README table
  int minArgs;
  int maxArgs;  // -1: the rest of the line is one argument (texts)
  std::function<void(ScriptContext&, const std::vector<std::string>&)> run;
};

// The table of every command, in one place.
const std::map<std::string, ScriptCommand>& scriptCommands();

// One line of a script read against the command table: the command with its
// arguments, nothing for a blank or comment line, or why the line is wrong.
struct ScriptLine {
  const ScriptCommand* command = nullptr;
  std::vector<std::string> args;
  std::string error;
};

class ScriptDriver {
 public:
  // "#" starts a comment (outside double quotes); a command with more
  // arguments than its minimum and no maximum takes the rest of the line as
  // its last argument.
  static ScriptLine parseLine(const std::string& line);

  explicit ScriptDriver(Game& game) : context_(game) {}
  // 0 when every command succeeded; otherwise prints the failing line with
  // the reason and returns 1. A line logged at error level fails the command
  // it happened in, unless a line "#!expects-error: TEXT" earlier in the
  // script names a text that it contains.
  int run(const std::filesystem::path& file);

  // Splits a line into words; a word in double quotes may hold spaces.
  static std::vector<std::string> split(const std::string& line);
  // The line without its comment ("#" outside double quotes starts one).
  static std::string withoutComment(const std::string& line);

 private:
  ScriptContext context_;
};
