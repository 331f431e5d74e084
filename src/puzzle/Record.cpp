#include "puzzle/Record.h"

#include "text/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

namespace puzzle {
namespace {

// Builds the tree as the parser reads, so that the checks act before any
// value is made: a key repeated within one object and nesting deeper than
// kMaxRecordDepth stop the parse at once. Members are appended without the
// ordered map's search for an equal key, which the per-object key set has
// already ruled out; building is linear in the number of values.
class RecordBuilder {
 public:
  using number_integer_t = Record::number_integer_t;
  using number_unsigned_t = Record::number_unsigned_t;
  using number_float_t = Record::number_float_t;
  using string_t = Record::string_t;
  using binary_t = Record::binary_t;

  explicit RecordBuilder(std::string_view text) : text_(text) {}

  bool null() { return place(Record(nullptr)); }
  bool boolean(bool value) { return place(Record(value)); }
  bool number_integer(number_integer_t value) { return place(Record(value)); }
  bool number_unsigned(number_unsigned_t value) { return place(Record(value)); }
  bool number_float(number_float_t value, const string_t&) { return place(Record(value)); }
  bool string(string_t& value) { return place(Record(std::move(value))); }
  bool binary(binary_t& value) { return place(Record(std::move(value))); }
  bool start_object(std::size_t) { return open(Record::object()); }
  bool start_array(std::size_t) { return open(Record::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(string_t& name) {
    if (isRepeated(open_.back(), name))
      return refuse("not valid JSON for a record: the key \"" + printableText(name, 80) + "\" appears twice");
    key_ = std::move(name);
    return true;
  }

  // The parser's error kinds: 101 a syntax error (also a text that ends too
  // soon, or one that goes on after a complete value), 406 a number beyond
  // the range of a double.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    const std::string detail = printableText(e.what(), 400);
    if (e.id == 406) return refuse("not valid JSON: a number is out of range (" + detail + ")");
    if (complete_) return refuse("not valid JSON: unexpected text after the JSON value (" + detail + ")");
    if (position > text_.size())
      return refuse("not valid JSON: the text ends before the JSON value does (" + detail + ")");
    return refuse("not valid JSON: " + detail);
  }

  Record& result() { return root_; }
  const std::string& error() const { return error_; }

 private:
  struct Open {
    Record* value;
    std::unordered_set<std::string> keys;  // of a large object, filled once it grows past kFewKeys
  };

  // A small object (every object of a real record) is searched member by
  // member; a large one keeps a set of its keys.
  static constexpr size_t kFewKeys = 16;

  static bool isRepeated(Open& object, const std::string& name) {
    const auto& members = object.value->get_ref<const Record::object_t&>();
    if (members.size() < kFewKeys) {
      for (const auto& member : members)
        if (member.first == name) return true;
      return false;
    }
    if (object.keys.empty())
      for (const auto& member : members) object.keys.insert(member.first);
    return !object.keys.insert(name).second;
  }

  bool refuse(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // Puts a value where the parser is: the whole text, the next element of
  // the innermost array or the member of the key just read.
  Record* put(Record&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Record& parent = *open_.back().value;
    if (parent.is_array()) {
      auto& elements = parent.get_ref<Record::array_t&>();
      elements.push_back(std::move(value));
      return &elements.back();
    }
    auto& members = static_cast<Record::object_t::Container&>(parent.get_ref<Record::object_t&>());
    members.emplace_back(std::move(key_), std::move(value));
    return &members.back().second;
  }

  bool place(Record&& value) {
    put(std::move(value));
    if (open_.empty()) complete_ = true;
    return true;
  }

  bool open(Record&& container) {
    if (open_.size() >= size_t(kMaxRecordDepth))
      return refuse("not valid JSON: nesting deeper than " + std::to_string(kMaxRecordDepth));
    open_.push_back(Open{put(std::move(container)), {}});
    return true;
  }

  bool close() {
    open_.pop_back();
    if (open_.empty()) complete_ = true;
    return true;
  }

  std::string_view text_;
  Record root_;
  std::vector<Open> open_;
  std::string key_;
  bool complete_ = false;  // a whole value has been read
  std::string error_;
};

}  // namespace

std::string printableText(std::string_view bytes, size_t maxBytes) { return text::printable(bytes, maxBytes); }

std::optional<Record> parseRecord(std::string_view text, std::string* error) {
  std::string message;
  if (text.size() > kMaxRecordBytes) {
    message = "not a level record: " + std::to_string(text.size()) + " bytes, more than the " +
              std::to_string(kMaxRecordBytes) + " a record may have";
  } else {
    RecordBuilder builder(text);
    if (Record::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.result());
    message = builder.error();
  }
  if (error) *error = message;
  return std::nullopt;
}

std::string dumpRecord(const Record& record) {
  // Parsed text is valid UTF-8 already; replacing keeps a tree built in code
  // from throwing on a stray byte.
  return record.dump(-1, ' ', false, Record::error_handler_t::replace);
}

bool readWholeStrict(const Record& object, std::string_view key, std::string_view owner, int& out, std::string* error) {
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

std::string levelRecordLine(const Level& level, int moves) {
  // Members in the order the game's record writer uses: blocks, exit, size,
  // then the stored minimum.
  Record blocks = Record::array();
  for (const Block& block : level.blocks)
    blocks.push_back({{"x", block.x}, {"y", block.y}, {"w", block.w}, {"h", block.h}});
  Record record = Record::object();
  record["b"] = std::move(blocks);
  record["e"] = {{"x", level.exitX}, {"y", level.exitY}};
  record["w"] = level.width;
  record["h"] = level.height;
  record["s"] = {{"moves", moves}};
  return dumpRecord(record);
}

}  // namespace puzzle
