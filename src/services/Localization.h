#pragma once
// The per-language text tables. Each language is a text resource of lines
// "key = text"; the language's id is its position in `languages` and its name
// is the resource's file name. GetString answers from the current language,
// or gives the key back when the language has no text for it.
#include "platform/components/Label.h"
#include "platform/Singleton.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Localization : public Singleton<Localization> {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;

  // Resource paths of the languages, e.g. "lang/en"; set in the scene.
  std::vector<std::string> languages;

  // Builds every table from `languages`. A key that occurs twice in one
  // language, or two languages of the same name, make the data invalid: it
  // is logged and no table is used.
  void Generate();
  // Makes language `id` current and notifies every handler; an id outside
  // `languages` changes nothing and notifies nobody.
  void SetLanguage(int id);
  std::string GetString(std::string_view key);
  // GetString of the scene's instance; the key itself when there is none.
  static std::string Get(std::string_view key);

  const Table* CurrentData() const { return current_ ? &*current_ : nullptr; }
  void setCurrentData(Table table) { current_ = std::move(table); }
  const std::optional<std::map<std::string, Table>>& data() const { return data_; }

  // Change notification, in the order of subscription; the id removes it.
  int addOnLocalize(std::function<void()> handler);
  void removeOnLocalize(int id);

  // One line of a language resource: key and text, or nothing for a line
  // without "=". Blanks around both are trimmed; "\n" in the text is a line break.
  static std::optional<std::pair<std::string, std::string>> parseLine(std::string_view line);
  // The name of a language resource: its file name without extension.
  static std::string languageName(std::string_view resourcePath);
  // The id of the language of that name in `languages`, or nothing.
  std::optional<int> idOf(std::string_view name) const;
  // The id of the current language; -1 before one is set.
  int currentId() const { return currentId_; }

  // Told the name of every language made current, by any scene's tables, in
  // the order they are set (the browser build hands it to its page, which
  // greets the next visit in that language before the game has loaded).
  // One watcher for the whole program; an empty function removes it.
  static void watchLanguage(std::function<void(const std::string& name)> watcher);

 private:
  std::optional<std::map<std::string, Table>> data_;
  std::optional<Table> current_;
  int currentId_ = -1;
  std::vector<std::pair<int, std::function<void()>>> onLocalize_;
  int nextHandler_ = 1;
};

// Fills the label on its object with the text of `key`, and again whenever
// the language is set.
class TextLocalizer : public platform::Behaviour {
 public:
  std::string key;
  platform::Ref<platform::Label> text;

  void OnLocalize();
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  int subscription_ = 0;
};
