#pragma once
// A small JSON tree for level records, independent of the engine: it keeps
// members in the order written (the record format fixes that order), and the
// reader (nlohmann-json underneath) refuses anything that is not JSON with a
// message and bounds nesting so that hostile input cannot exhaust the stack.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace puzzle {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() = default;
  static JsonValue boolean(bool value);
  static JsonValue number(double value);
  static JsonValue string(std::string value);
  static JsonValue array();
  static JsonValue object();

  Kind kind() const { return kind_; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  double asNumber() const { return number_; }
  bool asBool() const { return bool_; }
  const std::string& asString() const { return text_; }
  const std::vector<JsonValue>& items() const { return items_; }
  const std::vector<Member>& members() const { return members_; }

  // Member by key of an object; nullptr when absent or not an object.
  const JsonValue* find(std::string_view key) const;

  JsonValue& push(JsonValue value);
  JsonValue& set(std::string key, JsonValue value);
  // Appends a member without looking for an earlier one of the same key.
  JsonValue& append(std::string key, JsonValue value);

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0.0;
  std::string text_;
  std::vector<JsonValue> items_;
  std::vector<Member> members_;
};

// Parses one complete JSON text; on failure gives nothing and sets `error`.
std::optional<JsonValue> parseJson(std::string_view text, std::string* error);

// Compact text: no whitespace, members in order, whole numbers without a point.
std::string dumpJson(const JsonValue& value);

}  // namespace puzzle
