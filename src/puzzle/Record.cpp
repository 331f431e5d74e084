#include "puzzle/Record.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace puzzle {
namespace {

// Thrown from the parser's callback to stop at once, before a deep or
// repeated-key text has been read to its end.
struct Refused {
  std::string message;
};

}  // namespace

std::optional<Record> parseRecord(std::string_view text, std::string* error) {
  std::string message;
  // A key given twice in one object would be merged silently; a hand-edited
  // record with two "w" is a fault to report, so keys are watched as they come.
  std::vector<std::set<std::string>> keys;
  const Record::parser_callback_t watch = [&](int depth, Record::parse_event_t event, Record& parsed) {
    if (depth >= kMaxRecordDepth)
      throw Refused{"not valid JSON: nesting deeper than " + std::to_string(kMaxRecordDepth)};
    if (event == Record::parse_event_t::object_start) keys.emplace_back();
    if (event == Record::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    if (event == Record::parse_event_t::key && !keys.empty() &&
        !keys.back().insert(parsed.get<std::string>()).second)
      throw Refused{"not valid JSON for a record: the key \"" + parsed.get<std::string>() + "\" appears twice"};
    return true;
  };
  try {
    return Record::parse(text.begin(), text.end(), watch);
  } catch (const Refused& refused) {
    message = refused.message;
  } catch (const Record::out_of_range& e) {
    message = std::string("not valid JSON: a number is out of range (") + e.what() + ")";
  } catch (const Record::exception& e) {
    const std::string what = e.what();
    message = what.find("expected end of input") != std::string::npos
                  ? "not valid JSON: unexpected text after the JSON value (" + what + ")"
                  : "not valid JSON: " + what;
  }
  if (error) *error = message;
  return std::nullopt;
}

std::string dumpRecord(const Record& record) {
  // Parsed text is valid UTF-8 already; replacing keeps a tree built in code
  // from throwing on a stray byte.
  return record.dump(-1, ' ', false, Record::error_handler_t::replace);
}

bool readWholeStrict(const Record& object, std::string_view key, std::string_view owner, int& out,
                     std::string* error) {
  const std::string name = std::string(owner) + "\"" + std::string(key) + "\"";
  std::string problem;
  const auto it = object.is_object() ? object.find(key) : object.end();
  if (it == object.end()) {
    problem = name + " is missing";
  } else if (!it->is_number()) {
    problem = name + " is not a number";
  } else if (const double v = it->get<double>(); std::fabs(v) > double(std::numeric_limits<int>::max())) {
    problem = name + " is out of range";
  } else if (v != std::trunc(v)) {
    problem = name + " is not a whole number";
  } else {
    out = int(v);
    return true;
  }
  if (error) *error = problem;
  return false;
}

LenientWhole readWholeLenient(const Record& object, std::string_view key) {
  LenientWhole read;
  const auto it = object.is_object() ? object.find(key) : object.end();
  if (it == object.end() || it->is_null()) return read;
  const std::string name = "\"" + std::string(key) + "\"";
  if (!it->is_number()) {
    read.problem = name + " is not a number; read as 0";
    return read;
  }
  const double v = it->get<double>();
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  read.value = std::isnan(v) ? 0 : int32_t(std::trunc(std::clamp(v, lo, hi)));
  if (v != double(read.value)) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", v);
    read.problem = name + " = " + shown + " is not a 32-bit whole number; read as " + std::to_string(read.value);
  }
  return read;
}

}  // namespace puzzle
