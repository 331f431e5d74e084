/*
 * Parses JSON text into a value tree and reads that tree without throwing on absent members or
 * wrong types. Both parse functions hand the text to the library's event parser, which calls a
 * fresh TreeBuilder for each value, key and bracket; a callback that returns false ends the parse,
 * and the half-built tree is dropped. The builder keeps a stack of open containers and puts each
 * value straight into the innermost one. The index operators return copies, while set and push
 * change the tree itself.
 */
#include "platform/Json.h"

#include "platform/Log.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

using Tree = Json::Tree;

// Builds the tree while the parser reads, refusing nesting beyond the limit
// before a deeper value is made (a deep tree would overflow the stack when
// copied). Members are appended without the ordered map's search for an
// equal key unless one was seen: small objects are searched, large ones
// index their keys, so building stays linear.
class TreeBuilder {
 public:
  using number_integer_t = Tree::number_integer_t;
  using number_unsigned_t = Tree::number_unsigned_t;
  using number_float_t = Tree::number_float_t;
  using string_t = Tree::string_t;
  using binary_t = Tree::binary_t;

  bool null() { return place(Tree(nullptr)); }
  bool boolean(bool value) { return place(Tree(value)); }
  bool number_integer(number_integer_t value) { return place(Tree(value)); }
  bool number_unsigned(number_unsigned_t value) { return place(Tree(value)); }
  bool number_float(number_float_t value, const string_t&) { return place(Tree(value)); }
  bool string(string_t& value) { return place(Tree(std::move(value))); }
  bool binary(binary_t& value) { return place(Tree(std::move(value))); }
  bool start_object(std::size_t) { return open(Tree::object()); }
  bool start_array(std::size_t) { return open(Tree::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(string_t& name) {
    key_ = std::move(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  Tree& result() { return root_; }
  const std::string& error() const { return error_; }

 private:
  struct Open {
    // Points into the parent's storage, which holds still meanwhile: only the innermost container
    // grows, so the parent cannot reallocate until this one is closed.
    Tree* value;
    std::unordered_map<std::string, size_t> index;  // member by key, once the object is large
  };
  static constexpr size_t kFewKeys = 16;

  // The member of that key when the object has one.
  static Tree* existing(Open& object, const std::string& name) {
    // Seen as its underlying vector, the ordered map can be scanned and appended to without its
    // own key search.
    auto& members = static_cast<Tree::object_t::Container&>(object.value->get_ref<Tree::object_t&>());
    if (members.size() < kFewKeys) {
      for (auto& member : members)
        if (member.first == name) return &member.second;
      return nullptr;
    }
    // The index is first built when a key arrives for an object that has 16 members; from then on
    // put keeps it up to date.
    if (object.index.empty())
      for (size_t i = 0; i < members.size(); ++i) object.index.emplace(members[i].first, i);
    const auto found = object.index.find(name);
    return found == object.index.end() ? nullptr : &members[found->second].second;
  }

  // Places a value in the innermost open container, or as the root when none is open, and returns
  // its address there so that open can fill it in place.
  Tree* put(Tree&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Open& top = open_.back();
    if (top.value->is_array()) {
      auto& elements = top.value->get_ref<Tree::array_t&>();
      elements.push_back(std::move(value));
      return &elements.back();
    }
    // A repeated key overwrites in place: {"a":1,"b":2,"a":3} gives a=3, b=2, with a still first.
    if (Tree* member = existing(top, key_)) {
      *member = std::move(value);
      return member;
    }
    auto& members = static_cast<Tree::object_t::Container&>(top.value->get_ref<Tree::object_t&>());
    // Must come before the append, which moves key_ away and makes members.size() one larger than
    // the new member's position.
    if (!top.index.empty()) top.index.emplace(key_, members.size());
    members.emplace_back(std::move(key_), std::move(value));
    return &members.back().second;
  }

  bool place(Tree&& value) {
    put(std::move(value));
    return true;
  }

  bool open(Tree&& container) {
    // With 256 containers open, the 257th is refused before it joins the tree.
    if (open_.size() >= size_t(Json::kMaxDepth)) {
      error_ = "nesting deeper than " + std::to_string(Json::kMaxDepth);
      return false;
    }
    Tree* placed = put(std::move(container));
    open_.push_back(Open{placed, {}});
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  Tree root_;
  std::vector<Open> open_;
  std::string key_;
  std::string error_;
};

}  // namespace

Json Json::parse(std::string_view text, std::string_view origin) {
  TreeBuilder builder;
  if (Tree::sax_parse(text.begin(), text.end(), &builder)) return Json(std::move(builder.result()));
  log::error("malformed JSON in {}: {}; the text begins {}", origin, log::printable(builder.error(), 300),
             log::printable(text, 80));
  return Json();
}

// Unlike parse, this tells malformed text (nothing) from the valid text null (a Json holding
// null).
std::optional<Json> Json::tryParse(std::string_view text, std::string* error) {
  TreeBuilder builder;
  if (Tree::sax_parse(text.begin(), text.end(), &builder)) return Json(std::move(builder.result()));
  if (error) *error = builder.error();
  return std::nullopt;
}

Json Json::operator[](std::string_view key) const {
  if (!tree_.is_object()) return Json();
  auto it = tree_.find(key);
  return it == tree_.end() ? Json() : Json(*it);
}

Json Json::operator[](size_t index) const {
  if (!tree_.is_array() || index >= tree_.size()) return Json();
  return Json(tree_[index]);
}

bool Json::has(std::string_view key) const { return tree_.is_object() && tree_.contains(key); }

// size() is 1 for a string, number or boolean, hence the type test.
size_t Json::count() const { return tree_.is_array() || tree_.is_object() ? tree_.size() : 0; }

double Json::asDouble() const { return tree_.is_number() ? tree_.get<double>() : 0.0; }

int32_t Json::asInt() const {
  if (tree_.is_number_integer()) {
    // Unsigned values above INT64_MAX would turn negative in the cast, so they are capped first;
    // 3000000000 passes through unchanged and is then clamped to 2147483647.
    const int64_t v = tree_.is_number_unsigned() ? int64_t(std::min<uint64_t>(tree_.get<uint64_t>(), INT64_MAX))
                                                 : tree_.get<int64_t>();
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  }
  if (!tree_.is_number()) return 0;
  const double v = tree_.get<double>();
  // clamp lets NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(v)) return 0;
  return int32_t(std::clamp(std::trunc(v), double(INT32_MIN), double(INT32_MAX)));
}

float Json::asFloat() const { return float(asDouble()); }

bool Json::asBool() const {
  if (tree_.is_boolean()) return tree_.get<bool>();
  if (tree_.is_number()) return asDouble() != 0.0;
  return false;
}

std::string Json::asText() const {
  if (tree_.is_string()) return tree_.get<std::string>();
  if (tree_.is_number() || tree_.is_boolean()) return tree_.dump();
  return {};
}

Json& Json::set(const std::string& key, const Json& value) {
  // Any other kind of value, not just null, is discarded for a new empty object.
  if (!tree_.is_object()) tree_ = Tree::object();
  tree_[key] = value.tree_;
  return *this;
}

Json& Json::push(const Json& value) {
  if (!tree_.is_array()) tree_ = Tree::array();
  tree_.push_back(value.tree_);
  return *this;
}

std::string Json::dump() const {
  // Replace invalid UTF-8 rather than throw: a dump must never fail.
  return tree_.dump(-1, ' ', false, Tree::error_handler_t::replace);
}

}  // namespace platform
