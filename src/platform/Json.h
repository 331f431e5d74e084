#pragma once
// The JSON reader and writer the game uses: a value tree whose reads never
// throw. Absent members and wrong types read as 0, 0.0, false or empty text,
// so level records edited by hand cannot crash the game.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Json {
 public:
  using Tree = nlohmann::ordered_json;

  Json() = default;  // null
  explicit Json(Tree tree) : tree_(std::move(tree)) {}
  Json(int value) : tree_(value) {}
  Json(double value) : tree_(value) {}
  Json(bool value) : tree_(value) {}
  Json(const char* value) : tree_(value) {}
  Json(std::string value) : tree_(std::move(value)) {}

  // More levels of nesting than this are refused while parsing, before any
  // deeper value exists: a scene file needs a few dozen.
  static constexpr int kMaxDepth = 256;

  // Parses text in time linear in its length; malformed text and nesting
  // beyond kMaxDepth give null and a log line naming `origin`. A key given
  // twice in one object keeps its last value.
  static Json parse(std::string_view text, std::string_view origin = "json");
  // The same without a log line, for text from outside that may well be
  // broken (the caller says what it makes of it): nothing when malformed,
  // with the parser's reason in `error` when given.
  static std::optional<Json> tryParse(std::string_view text, std::string* error = nullptr);
  static Json object() { return Json(Tree::object()); }
  static Json array() { return Json(Tree::array()); }

  bool isNull() const { return tree_.is_null(); }
  bool isObject() const { return tree_.is_object(); }
  bool isArray() const { return tree_.is_array(); }
  bool isString() const { return tree_.is_string(); }
  bool isNumber() const { return tree_.is_number(); }
  bool isBool() const { return tree_.is_boolean(); }

  // Member by key of an object, element by index of an array; null otherwise.
  Json operator[](std::string_view key) const;
  Json operator[](size_t index) const;
  Json operator[](int index) const { return index < 0 ? Json() : (*this)[size_t(index)]; }
  bool has(std::string_view key) const;

  // Number of elements of an array or members of an object; 0 for anything else.
  size_t count() const;
  // A number converted to a whole 32-bit number (truncated and clamped); 0 otherwise.
  int32_t asInt() const;
  // A number as a 32-bit float; 0 otherwise.
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  // A string as itself, a number or boolean as its JSON text, empty otherwise.
  std::string asText() const;

  // Adds or replaces a member (turning null into an object); keeps insertion order.
  Json& set(const std::string& key, const Json& value);
  // Appends to an array (turning null into an array).
  Json& push(const Json& value);

  // Compact text: no whitespace, members in insertion order.
  std::string dump() const;

  const Tree& tree() const { return tree_; }
  bool operator==(const Json& other) const { return tree_ == other.tree_; }

 private:
  Tree tree_;
};

}  // namespace platform
