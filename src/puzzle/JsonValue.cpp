/*
 * Builds, searches, reads and writes small JSON trees. parseJson lets nlohmann-json parse the text
 * while a callback looks out for repeated keys, then convert copies the result into JsonValue
 * nodes. dumpJson walks such a tree with dumpInto and appends to a single output string. A node's
 * kind decides which of its fields counts, so the factories and the adding methods set the kind
 * together with the content.
 */
#include "puzzle/JsonValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <vector>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace puzzle {

JsonValue JsonValue::boolean(bool value) {
  JsonValue v;
  v.kind_ = Kind::Bool;
  v.bool_ = value;
  return v;
}

JsonValue JsonValue::number(double value) {
  JsonValue v;
  v.kind_ = Kind::Number;
  v.number_ = value;
  return v;
}

JsonValue JsonValue::string(std::string value) {
  JsonValue v;
  v.kind_ = Kind::String;
  v.text_ = std::move(value);
  return v;
}

JsonValue JsonValue::array() {
  JsonValue v;
  v.kind_ = Kind::Array;
  return v;
}

JsonValue JsonValue::object() {
  JsonValue v;
  v.kind_ = Kind::Object;
  return v;
}

// Scans the members in order, so where append has stored one key twice the first wins. The pointer
// leads into this object's member list and may dangle once a member is added.
const JsonValue* JsonValue::find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  for (const Member& m : members_) {
    if (m.first == key) return &m.second;
  }
  return nullptr;
}

// Setting the kind here lets a default-made null value become an array with its first item.
JsonValue& JsonValue::push(JsonValue value) {
  kind_ = Kind::Array;
  items_.push_back(std::move(value));
  return *this;
}

// A key already present keeps its place and only its value changes: setting "a" again in
// {"a":1,"b":2} still writes "a" first. A new key goes to the end.
JsonValue& JsonValue::set(std::string key, JsonValue value) {
  kind_ = Kind::Object;
  for (Member& m : members_) {
    if (m.first == key) {
      m.second = std::move(value);
      return *this;
    }
  }
  members_.emplace_back(std::move(key), std::move(value));
  return *this;
}

JsonValue& JsonValue::append(std::string key, JsonValue value) {
  kind_ = Kind::Object;
  members_.emplace_back(std::move(key), std::move(value));
  return *this;
}

namespace {

// The root counts as depth 0, so 64 arrays around a number pass (the number is at depth 64), while
// a 65th array around them puts it at 65 and is refused.
constexpr int kMaxDepth = 64;

// nlohmann's parser does the reading; this keeps the puzzle code's own small
// tree (members in the order written) and bounds the nesting it accepts.
bool convert(const nlohmann::ordered_json& in, JsonValue& out, int depth, std::string& message) {
  // Tested on entry, before going any deeper, because convert calls itself once per level of
  // nesting.
  if (depth > kMaxDepth) {
    message = "not valid JSON: nesting deeper than " + std::to_string(kMaxDepth);
    return false;
  }
  switch (in.type()) {
    case nlohmann::ordered_json::value_t::null: out = JsonValue(); return true;
    case nlohmann::ordered_json::value_t::boolean: out = JsonValue::boolean(in.get<bool>()); return true;
    case nlohmann::ordered_json::value_t::string: out = JsonValue::string(in.get<std::string>()); return true;
    case nlohmann::ordered_json::value_t::array:
      out = JsonValue::array();
      for (const auto& item : in) {
        JsonValue value;
        // A failure below ends the whole walk and leaves `out` half filled; parseJson then drops
        // it and keeps only the message.
        if (!convert(item, value, depth + 1, message)) return false;
        out.push(std::move(value));
      }
      return true;
    case nlohmann::ordered_json::value_t::object:
      out = JsonValue::object();
      for (auto it = in.begin(); it != in.end(); ++it) {
        JsonValue value;
        if (!convert(it.value(), value, depth + 1, message)) return false;
        // No search for an earlier key is needed, since parseJson calls convert only when no key
        // was repeated. This keeps large objects from costing a scan per member.
        out.append(it.key(), std::move(value));
      }
      return true;
    // Signed, unsigned and floating numbers all end up as double, so whole numbers beyond 2^53 may
    // be rounded.
    default: out = JsonValue::number(in.get<double>()); return true;
  }
}

void dumpString(const std::string& s, std::string& out) {
  out += '"';
  for (const char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        // Compared as unsigned, because where char is signed the bytes of UTF-8 text from 0x80 up
        // would be negative and count as control characters. They are copied unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void dumpNumber(double v, std::string& out) {
  if (!std::isfinite(v)) {
    out += "null";  // JSON has no infinity
    return;
  }
  char buf[32];
  // Below 2^53 a double holds whole numbers exactly and the cast to long long cannot overflow, so
  // 3.0 is written as 3. The range is tested before the cast because casting a value that does not
  // fit is undefined.
  if (v == std::trunc(v) && std::fabs(v) < 9.007199254740992e15) {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  } else {
    // Seventeen significant digits are enough to read back the same double, at the price of longer
    // text: 0.1 becomes 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
  }
  out += buf;
}

void dumpInto(const JsonValue& v, std::string& out) {
  switch (v.kind()) {
    case JsonValue::Kind::Null: out += "null"; break;
    case JsonValue::Kind::Bool: out += v.asBool() ? "true" : "false"; break;
    case JsonValue::Kind::Number: dumpNumber(v.asNumber(), out); break;
    case JsonValue::Kind::String: dumpString(v.asString(), out); break;
    case JsonValue::Kind::Array: {
      out += '[';
      bool first = true;
      for (const JsonValue& item : v.items()) {
        if (!first) out += ',';
        first = false;
        dumpInto(item, out);
      }
      out += ']';
      break;
    }
    case JsonValue::Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [key, value] : v.members()) {
        if (!first) out += ',';
        first = false;
        dumpString(key, out);
        out += ':';
        dumpInto(value, out);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::optional<JsonValue> parseJson(std::string_view text, std::string* error) {
  using Json = nlohmann::ordered_json;
  std::string message;
  // A key given twice in one object would be merged silently; a hand-edited
  // record with two "w" is a fault to report, so keys are watched as they come.
  std::vector<std::set<std::string>> keys;
  std::string repeated;
  // `keys` is a stack with one set per open object, so a key is compared only with those of its
  // own object: {"a":{"w":1},"w":2} passes, {"w":1,"w":2} does not. Only the first repeat is kept
  // for the message. Returning true tells the parser to keep the value.
  const Json::parser_callback_t watchKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) keys.emplace_back();
    if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    if (event == Json::parse_event_t::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
        repeated.empty())
      repeated = parsed.get<std::string>();
    return true;
  };
  try {
    const Json tree = Json::parse(text.begin(), text.end(), watchKeys);
    JsonValue value;
    // Reached only when the whole text parsed, so a syntax error is reported ahead of a repeated
    // key.
    if (!repeated.empty()) {
      message = "not valid JSON for a record: the key \"" + repeated + "\" appears twice";
    } else if (convert(tree, value, 0, message)) {
      return value;
    }
  } catch (const Json::out_of_range& e) {
    message = std::string("not valid JSON: a number is out of range (") + e.what() + ")";
  } catch (const Json::exception& e) {
    const std::string what = e.what();
    message = what.find("expected end of input") != std::string::npos
                  ? "not valid JSON: unexpected text after the JSON value (" + what + ")"
                  : "not valid JSON: " + what;
  }
  if (error) *error = message;
  return std::nullopt;
}

std::string dumpJson(const JsonValue& value) {
  std::string out;
  dumpInto(value, out);
  return out;
}

}  // namespace puzzle
