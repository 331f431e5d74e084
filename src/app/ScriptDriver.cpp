/*
 * Runs a script against the game: each line is split into words, matched to an entry of the
 * command table, checked for its argument count and run, and the first failure ends the run with
 * 1. Commands act through the context, whose pointer calls queue an event and run a frame, so the
 * game has taken the input before the next command starts. A command reports trouble by setting
 * the context's failure, which is cleared before each command and read after it.
 */
#include "ScriptDriver.h"

#include "Game.h"
#include "ScriptFile.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "ScreenCentre.h"

#include <fstream>
#include <iostream>

using namespace platform;

void ScriptContext::frames(int count) {
  // A requested quit ends the loop early, so a command may get fewer frames than it asked for.
  for (int i = 0; i < count && !game_.engine().quitRequested(); ++i) game_.frame();
}

namespace {
void queuePointer(Game& game, PointerPhase phase, float x, float y) {
  InputEvent e;
  e.type = InputEvent::Type::Pointer;
  e.pointer.phase = phase;
  e.pointer.screen = {x, y};
  game.engine().queueInput(e);
}
}  // namespace

// Remembers the point, because pointerUp takes none and releases at the last one pressed or moved
// to.
void ScriptContext::pointerDown(float x, float y) {
  x_ = x;
  y_ = y;
  queuePointer(game_, PointerPhase::Down, x, y);
  frames(1);
}

void ScriptContext::pointerMove(float x, float y) {
  x_ = x;
  y_ = y;
  queuePointer(game_, PointerPhase::Move, x, y);
  frames(1);
}

void ScriptContext::pointerUp() {
  queuePointer(game_, PointerPhase::Up, x_, y_);
  frames(1);
}

// Gives the first line that contains none of the expected texts, or an empty string. A text
// matches anywhere in a line and is not used up, so it can excuse several lines.
std::string ScriptContext::unexpectedError() {
  for (const std::string& line : log::errorsFrom(errorMark_)) {
    bool expected = false;
    for (const std::string& text : expectedErrors)
      if (line.find(text) != std::string::npos) expected = true;
    if (!expected) return line;
  }
  return {};
}

// Sets the failure itself, so a caller that gets null only has to return.
GameObject* ScriptContext::object(const std::string& nameOrPath) {
  GameObject* o = game_.engine().find(nameOrPath);
  if (!o) fail("no active object \"" + nameOrPath + "\"");
  return o;
}

// On failure x and y keep their old values; test the result before using them.
bool ScriptContext::centreOf(const GameObject& o, float& x, float& y) {
  const std::optional<Vec2> screen = screenCentreOf(o);
  if (!screen) {
    fail("no camera to convert positions");
    return false;
  }
  x = screen->x;
  y = screen->y;
  return true;
}

std::string ScriptDriver::withoutComment(const std::string& line) {
  // "#" starts a comment (outside double quotes).
  std::string text;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == '#' && !quoted) break;
    text += c;
  }
  return text;
}

// Quotes group but are not kept, and may open in mid-word: a"b c"d gives the one word ab cd. `any`
// records that a word has begun even if it is still empty, so "" yields an empty argument while a
// run of spaces yields nothing.
std::vector<std::string> ScriptDriver::split(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
      word += line[++i];  // \" and \\ stand for themselves
      any = true;
    } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
      word += '\n';  // a line break, as labels of more than one line hold
      ++i;
      any = true;
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// Has three results: an error, a command with its arguments, or neither for a line that is blank
// or only a comment.
ScriptLine ScriptDriver::parseLine(const std::string& line) {
  ScriptLine parsed;
  const auto words = split(withoutComment(line));
  if (words.empty()) return parsed;
  const auto& commands = scriptCommands();
  auto it = commands.find(words[0]);
  if (it == commands.end()) {
    parsed.error = "unknown command \"" + words[0] + "\"";
    return parsed;
  }
  const ScriptCommand& command = it->second;
  std::vector<std::string> args(words.begin() + 1, words.end());
  // With minArgs 2, the arguments lbl, Game, over become lbl and "Game over". Unquoted runs of
  // spaces shrink to one. Such a command needs minArgs of at least 1, since the subtraction below
  // is unsigned.
  if (command.maxArgs < 0 && int(args.size()) > command.minArgs) {
    // The last argument is the rest of the line (texts with spaces).
    std::string rest;
    for (size_t i = size_t(command.minArgs) - 1; i < args.size(); ++i) rest += (rest.empty() ? "" : " ") + args[i];
    args.resize(size_t(command.minArgs) - 1);
    args.push_back(rest);
  }
  if (int(args.size()) < command.minArgs || (command.maxArgs >= 0 && int(args.size()) > command.maxArgs)) {
    parsed.error = "usage: " + command.usage;
    return parsed;
  }
  parsed.command = &command;
  parsed.args = std::move(args);
  return parsed;
}

int ScriptDriver::run(const std::filesystem::path& file) {
  const ScriptFile script = ScriptFile::read(file);
  if (!script.error.empty()) {
    std::cerr << "script " << file.string() << ": refused: " << script.error << "\n";
    log::error("script {} refused: {}", log::printable(file.string(), 400), script.error);
    return 1;
  }
  context_.logMark = 0;
  // The start scene is loaded already: the first command's frame is the
  // game's first frame, the one a player sees first.
  size_t next = 0;
  // The loop after an unasked quit reads through this too, so it carries on at the line where the
  // main loop stopped.
  const auto getLine = [&](std::string& line) {
    if (next >= script.lines.size()) return false;
    line = script.lines[next++];
    return true;
  };
  std::string line;
  int number = 0;
  constexpr std::string_view kExpectsError = "#!expects-error:";
  while (getLine(line)) {
    ++number;
    // Must come before parseLine, which would drop the line as a comment. The text counts only
    // from here on, so it belongs above the command that logs the error.
    if (line.starts_with(kExpectsError)) {
      const auto words = split(line.substr(kExpectsError.size()));
      std::string text;
      for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
      if (!text.empty()) context_.expectedErrors.push_back(text);
      continue;
    }
    const ScriptLine parsed = parseLine(line);
    const auto report = [&](const std::string& reason) {
      // One write: other threads log to the same stream, and a line cut in two
      // would hide the place that failed.
      std::cerr << (file.string() + ":" + std::to_string(number) + ": " + line + "\n  failed: " + reason + "\n");
      log::error("script line {} failed: {}: {}", number, line, reason);
    };
    if (!parsed.error.empty()) {
      report(parsed.error);
      return 1;
    }
    if (!parsed.command) continue;
    context_.clearFailure();
    parsed.command->run(context_, parsed.args);
    if (context_.failed()) {
      report(context_.failure());
      return 1;
    }
    // A broken binding or lookup logs an error and goes on: the script
    // fails here instead of letting it scroll by.
    if (const std::string error = context_.unexpectedError(); !error.empty()) {
      report("an error was logged: " + error);
      return 1;
    }
    // Tested before the engine's quit: lines left below the script's own quit do not fail it.
    if (context_.quitRequested()) break;  // the script's own quit
    if (context_.game().engine().quitRequested()) {
      // The game ended by itself: the script passes only when nothing of it
      // is left to run.
      const int stoppedAt = number;
      while (getLine(line)) {
        ++number;
        // Blank and comment lines, expected-error lines among them, do not count as left to run.
        if (split(withoutComment(line)).empty()) continue;
        std::cerr << (file.string() + ":" + std::to_string(number) + ": " + line +
                      "\n  never ran: the game quit after line " + std::to_string(stoppedAt) + "\n");
        log::error("script line {} never ran: the game quit after line {}", number, stoppedAt);
        return 1;
      }
      break;
    }
  }
  std::cout << "script " << file.string() << ": all commands passed\n";
  return 0;
}
