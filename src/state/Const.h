#pragma once
// Fixed values of the game and the identifiers of the deployment. A behaviour
// only so that scenes may carry it; its hooks do nothing.
//
// The outside-service identifiers are deployment settings, read once from the
// resource "settings" (resources/settings.json), a JSON object whose members
// are named like the accessors:
//   { "LEADER_BOARD_ID": "...", "appid": 123, "wp8ID": "...", "AndroidBuddleId": "...",
//     "storePage": "https://...", "developerPage": "https://...",
//     "reviewPagePrefix": "https://.../id", "developerAppsPage": "https://..." }
// A missing file or member, or a member of the wrong type, gives the default
// (empty text, 0) and a warning in the log. "appid" is the deployment's own
// value, the app's number in the store that "reviewPagePrefix" belongs to; 0
// means the deployment has none yet, and the review button then opens
// "storePage" instead of a review page that would not exist.
#include "platform/Component.h"

#include <cstdint>
#include <string>

class Const : public platform::Behaviour {
 public:
  static inline std::string deviceType;
  static constexpr const char* IPAD = "ipad";
  static constexpr const char* IPHONE = "iphone";
  static constexpr const char* IPHONE5 = "iphone5";
  static constexpr bool IS_PC = false;
  static constexpr int32_t Gravity = 10;

  // The leaderboard to which the solved-level count is submitted.
  static const std::string& LEADER_BOARD_ID();
  // The store's numeric application id (the review link).
  static int32_t appid();
  // The store identifier on another platform.
  static const std::string& wp8ID();
  // The application's package identifier.
  static const std::string& AndroidBuddleId();

  // The game's page in the store (rating, review) and the developer's page.
  static const std::string& storePage();
  static const std::string& developerPage();
  // The review page of the app: this prefix followed by appid in decimal.
  static const std::string& reviewPagePrefix();
  // The page the review button opens: reviewPagePrefix followed by appid,
  // or, without an app id (0 or less) or a prefix, the game's store page.
  static std::string reviewPage();
  // The store's search page for the developer's apps.
  static const std::string& developerAppsPage();

  // Reads the settings resource again (after the resource root changed).
  static void reloadSettings();
};
