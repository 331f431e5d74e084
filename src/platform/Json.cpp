#include "platform/Json.h"

#include "platform/Log.h"

#include <cmath>
#include <limits>

namespace platform {

Json Json::parse(std::string_view text, std::string_view origin) {
  Tree tree = Tree::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (tree.is_discarded()) {
    log::error("malformed JSON in {}: {:.80}", origin, text);
    return Json();
  }
  return Json(std::move(tree));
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

size_t Json::count() const { return tree_.is_array() || tree_.is_object() ? tree_.size() : 0; }

double Json::asDouble() const { return tree_.is_number() ? tree_.get<double>() : 0.0; }

int32_t Json::asInt() const {
  if (tree_.is_number_integer()) {
    const int64_t v = tree_.is_number_unsigned()
                          ? int64_t(std::min<uint64_t>(tree_.get<uint64_t>(), INT64_MAX))
                          : tree_.get<int64_t>();
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  }
  if (!tree_.is_number()) return 0;
  const double v = tree_.get<double>();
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
