#pragma once
// The local leaderboard service: the local player signs in (unless the
// setting "leaderboard"."offline" or the run option --leaderboard-offline
// says the service cannot be reached), scores are kept per leaderboard
// identifier and player in the SQLite file "leaderboard.sqlite" of the data
// directory (the best score of each player counts), and the leaderboard
// screen lists the top scores with the player's own row marked. Other
// players' rows come from whoever else writes the table (another profile,
// the sqlite3 shell). Copies of the game that share the file wait for each
// other's locks; a file SQLite finds damaged is moved aside and a new one
// started. Main thread only; answers arrive at a later frame.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/store/Sqlite.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

class LeaderboardService {
 public:
  static constexpr const char* kFileName = "leaderboard.sqlite";
  static constexpr const char* kLocalPlayer = "local";

  struct Entry {
    int rank = 0;
    std::string player;
    std::string name;
    int64_t score = 0;
    bool own = false;
  };

  static LeaderboardService& get();
  static void shutdown();

  // Answers with the outcome at a later frame.
  void authenticate(std::function<void(bool success)> done);
  bool authenticated() const { return authenticated_; }
  std::string localPlayerName() const;

  void loadFriends(std::function<void(const std::vector<std::string>&)> done);
  void loadAchievements(std::function<void(const std::vector<std::pair<std::string, double>>&)> done);
  void loadAchievementDescriptions(std::function<void(const std::vector<std::string>&)> done);

  // The local player's score; refused (false) when not signed in.
  bool reportScore(const std::string& board, int64_t score, std::function<void(bool)> done = {});
  // Any player's score (other profiles, tests).
  void storeScore(const std::string& board, const std::string& player, const std::string& name, int64_t score);
  std::vector<Entry> top(const std::string& board, int limit = 10);

  bool reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done = {});
  std::vector<std::pair<std::string, double>> achievements();

  // The leaderboard screen and the achievements screen; nothing when not signed in.
  bool showLeaderboardUI(const std::string& board);
  bool showAchievementsUI();

  ~LeaderboardService();

 private:
  LeaderboardService() = default;
  bool open();
  std::optional<platform::sqlite::Database> db_;
  bool openFailed_ = false;
  bool authenticated_ = false;
};

// The list screen of the leaderboard and the achievements: a title, rows,
// and a close button "btnLbClose". One at a time.
class LeaderboardPanel : public platform::Behaviour {
 public:
  struct Row {
    std::string left, right;
    bool marked = false;
  };
  static bool open(const std::string& title, const std::vector<Row>& rows, const std::string& empty);
  static LeaderboardPanel* current();
  void close();
};

}  // namespace services
