/*
 * Reads "key = text" resources into one table per language and pushes language changes out to
 * labels. Generate fills data_; SetLanguage runs it if needed, copies the chosen table to
 * current_, then tells the watcher and the handlers. GetString picks language 0 when none is
 * current yet. A TextLocalizer subscribes in awake, refills its label when enabled and on each
 * change, and unsubscribes in onDestroy.
 */
#include "services/Localization.h"

#include "platform/Log.h"
#include "platform/components/Label.h"
#include "platform/resources/Resources.h"

#include <set>

using namespace platform;

namespace {

std::function<void(const std::string&)>& languageWatcher() {
  static std::function<void(const std::string&)> watcher;
  return watcher;
}

std::string_view trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::pair<std::string, std::string>> Localization::parseLine(std::string_view line) {
  // Only the first "=" splits, so "a = b = c" gives key "a" and text "b = c".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string key(trim(line.substr(0, equals)));
  std::string text(trim(line.substr(equals + 1)));
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return std::make_pair(key, text);
}

std::string Localization::languageName(std::string_view resourcePath) {
  const size_t slash = resourcePath.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
  // Cuts at the first dot: "lang/en.txt" gives "en", and so would "lang/en.x.txt".
  const size_t dot = name.find('.');
  return std::string(name.substr(0, dot));
}

std::optional<int> Localization::idOf(std::string_view name) const {
  for (size_t i = 0; i < languages.size(); ++i)
    if (languageName(languages[i]) == name) return int(i);
  return std::nullopt;
}

void Localization::Generate() {
  // Built aside and stored only when complete. On invalid data data_ becomes an empty map rather
  // than nothing, so SetLanguage does not generate and log again at each call.
  std::map<std::string, Table> tables;
  for (const std::string& path : languages) {
    const std::string name = languageName(path);
    if (tables.count(name)) {
      log::error("language data is invalid: two languages are named \"{}\"; no language is used", name);
      data_.emplace();
      return;
    }
    Table table;
    const std::optional<std::string> text = Resources::loadText(path);
    // The language still gets an empty table, so it can be chosen and shows its keys.
    if (!text) log::error("language \"{}\" has no resource at \"{}\"; its texts fall back to the keys", name, path);
    std::string_view rest = text ? std::string_view(*text) : std::string_view();
    while (!rest.empty()) {
      const size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      auto entry = parseLine(line);
      if (!entry) continue;
      // emplace keeps the first text and reports the second as not inserted, which is how a
      // repeated key is noticed.
      if (!table.emplace(entry->first, entry->second).second) {
        log::error("language data is invalid: key \"{}\" occurs twice in \"{}\"; no language is used", entry->first,
                   path);
        data_.emplace();
        return;
      }
    }
    tables.emplace(name, std::move(table));
  }
  data_ = std::move(tables);
}

void Localization::SetLanguage(int id) {
  if (!data_) Generate();
  if (id < 0 || size_t(id) >= languages.size()) return;
  auto it = data_->find(languageName(languages[size_t(id)]));
  if (it == data_->end()) return;  // invalid language data: nothing to show
  // A copy, so running Generate again leaves the shown texts alone until the next SetLanguage. It
  // must be set before the handlers run, because they call GetString, which would otherwise choose
  // language 0 again.
  current_ = it->second;
  currentId_ = id;
  if (const auto& watcher = languageWatcher()) watcher(it->first);
  const auto handlers = onLocalize_;  // a handler may subscribe or leave
  // A handler removed during this round is still called from the copy, and one added waits for the
  // next change.
  for (const auto& [handlerId, handler] : handlers) handler();
}

std::string Localization::GetString(std::string_view key) {
  if (!current_ && !languages.empty()) SetLanguage(0);
  if (current_) {
    auto it = current_->find(key);
    if (it != current_->end()) return it->second;
  }
  return std::string(key);
}

std::string Localization::Get(std::string_view key) {
  Localization* instance = Instance();
  return instance ? instance->GetString(key) : std::string(key);
}

void Localization::watchLanguage(std::function<void(const std::string& name)> watcher) {
  languageWatcher() = std::move(watcher);
}

int Localization::addOnLocalize(std::function<void()> handler) {
  onLocalize_.emplace_back(nextHandler_, std::move(handler));
  // Ids start at 1, which lets TextLocalizer use 0 for "not subscribed".
  return nextHandler_++;
}

void Localization::removeOnLocalize(int id) {
  std::erase_if(onLocalize_, [id](const auto& entry) { return entry.first == id; });
}

void TextLocalizer::awake() {
  Label* label = gameObject().getComponent<Label>();
  if (!label || key.empty()) {
    // Without a label or a key there is nothing to fill; only this component is removed, not its
    // object.
    Engine::current().destroy(*this);
    return;
  }
  text = label->refAs<Label>();
  if (Localization* localization = Localization::Instance()) {
    // The handler may be called after this component is gone, so it holds a reference and checks
    // it.
    Ref<TextLocalizer> self = refAs<TextLocalizer>();
    subscription_ = localization->addOnLocalize([self] {
      if (TextLocalizer* t = self.get()) t->OnLocalize();
    });
  }
}

void TextLocalizer::onEnable() {
  // Catches up with a language set before the component was enabled; text is unset if awake gave
  // up.
  if (text) OnLocalize();
}

void TextLocalizer::OnLocalize() {
  if (Label* label = text.get()) label->text = Localization::Get(key);
}

void TextLocalizer::onDestroy() {
  // Never look an instance up while the scene is being torn down.
  if (subscription_ && Localization::IsInstance()) Localization::Instance()->removeOnLocalize(subscription_);
}

void registerLocalization() {
  platform::registerType<Localization>("Localization", [](auto& t) {
    t.field("languages", &Localization::languages);
    t.op("SetLanguage", &Localization::SetLanguage);
    t.op("Generate", &Localization::Generate);
  });
  platform::registerType<TextLocalizer>("TextLocalizer", [](auto& t) {
    t.field("key", &TextLocalizer::key);
    t.op("OnLocalize", &TextLocalizer::OnLocalize);
  });
}
