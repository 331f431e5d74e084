/*
 * Opens the language dialog, applies a choice and closes it. Choose() turns the name into an id,
 * makes that language current, stores the name and closes the panel, in that order.
 */
#include "menus/LanguagePanel.h"

#include "manager/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/store/PreferenceStore.h"
#include "services/Localization.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

using namespace platform;

void LanguagePanel::Open() {
  if (GameData::getInstance().isLock) return;
  GameManager::getInstance().playSfx("click");
  gameObject().setActive(true);
}

void LanguagePanel::Choose(const std::string& name) {
  Localization* localization = Localization::Instance();
  // A missing Localization gives the same empty id as an unknown name, so after the check below
  // localization is not null.
  const std::optional<int> id = localization ? localization->idOf(name) : std::nullopt;
  if (!id) {
    log::error("language panel: \"{}\" is not one of the game's languages", name);
    return;
  }
  GameManager::getInstance().playSfx("click");
  localization->SetLanguage(*id);
  prefs().setText(StoredKeys::language, name);
  log::info("language set to \"{}\"", name);
  Close();
}

void LanguagePanel::Close() { gameObject().setActive(false); }

void registerLanguagePanel() {
  platform::registerType<LanguagePanel>("LanguagePanel", [](auto& t) {
    t.op("Open", &LanguagePanel::Open);
    t.op("Choose", &LanguagePanel::Choose);
    t.op("Close", &LanguagePanel::Close);
  });
}
