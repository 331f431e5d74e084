/*
 * Keeps scores and achievement progress in a SQLite database and shows them as a list on top of
 * the game. The database opens on first use. reportScore, reportProgress and the two show methods
 * refuse until authenticate has delivered a success, while storeScore, top and achievements need
 * only the database. Callbacks go through LocalServices::post, so they run from a later pump,
 * never inside the call that asked. To show a list, the service turns rows into text and hands
 * them to LeaderboardPanel, which builds a node tree, has the engine instantiate it and stays up
 * until its button is pressed.
 */
#include "services/Leaderboard.h"

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Button.h"
#include "platform/store/Sqlite.h"
#include "services/LocalServices.h"
#include "services/Localization.h"
#include "services/PanelNodes.h"

#include <sqlite3.h>

#include <memory>

namespace services {
namespace {

using platform::Json;

std::unique_ptr<LeaderboardService>& leaderboardSlot() {
  static std::unique_ptr<LeaderboardService> service;
  return service;
}

// Holds the panel now on screen. open() refuses while this still yields a panel, and close()
// empties it.
platform::Ref<LeaderboardPanel>& openPanel() {
  static platform::Ref<LeaderboardPanel> panel;
  return panel;
}

// The run's override is asked first, so the settings are not read when it is set.
bool offline() {
  return LocalServices::leaderboardOfflineOverride() || LocalServices::settings("leaderboard")["offline"].asBool();
}

// Runs one statement with bound values, logging a failure.
bool run(platform::sqlite::Statement& statement, platform::sqlite::Database& db) {
  // An empty statement was already logged by prepare, so it fails here without a second message.
  if (!statement) return false;
  if (statement.run()) return true;
  platform::log::error("leaderboard: {}", db.lastError());
  return false;
}

// The result tests false when the SQL does not compile; the reason is logged here because run
// stays silent about it.
platform::sqlite::Statement prepare(platform::sqlite::Database& db, const char* sql) {
  platform::sqlite::Error error;
  platform::sqlite::Statement statement = db.prepare(sql, error);
  if (!statement) platform::log::error("leaderboard: {}", error.reason);
  return statement;
}

using nodes::label;
using nodes::rect;

}  // namespace

LeaderboardService& LeaderboardService::get() {
  auto& s = leaderboardSlot();
  // The constructor is private, so std::make_unique could not reach it.
  if (!s) s.reset(new LeaderboardService());
  return *s;
}

// A later get() builds a new service that is signed out and has not tried its database yet.
void LeaderboardService::shutdown() { leaderboardSlot().reset(); }

LeaderboardService::~LeaderboardService() = default;

// Both outcomes are remembered: an open database is reused, and a failure lasts as long as this
// service, so it is logged once and not tried again at every call.
bool LeaderboardService::open() {
  if (db_) return true;
  if (openFailed_) return false;
  // Shared by the file and the in-memory database. The key (board, player) is what the conflict
  // clause in storeScore relies on, so the two must change together. Times are UTC text with the
  // largest unit first, so sorting them as text sorts them by age, which top() needs.
  const auto setUp = [](platform::sqlite::Database& db, platform::sqlite::Error& error) {
    return db.execute(
        "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,"
        " score INTEGER NOT NULL, time TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')),"
        " PRIMARY KEY (board, player));"
        "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, progress REAL NOT NULL,"
        " time TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')));",
        error);
  };
  const std::filesystem::path dir = LocalServices::dataDirectory();
  platform::sqlite::Error error;
  if (dir.empty()) {
    db_ = platform::sqlite::Database::openInMemory(error);
    // A database without its tables is dropped, so a filled db_ means the queries can run.
    if (db_ && !setUp(*db_, error)) db_.reset();
  } else {
    // Several copies of the game may open the file together: the busy
    // timeout lets each wait for the others' locks. A damaged file is moved
    // aside, so the next launch does not fail on it again.
    // It keeps SQLite's default rollback journal: a file made earlier is
    // then read without writing anything, even on a full disk.
    db_ = platform::sqlite::openChecked(dir / kFileName, "the leaderboard", setUp, error);
  }
  if (!db_) {
    platform::log::error("leaderboard: the database {} cannot be used: {}",
                         dir.empty() ? std::string(":memory:") : (dir / kFileName).string(), error.reason);
    openFailed_ = true;
    return false;
  }
  return true;
}

std::string LeaderboardService::localPlayerName() const {
  // A deployment may name the player; otherwise the row reads "You" in the
  // player's language.
  const Json name = LocalServices::settings("leaderboard")["playerName"];
  // An empty name in the settings counts as none.
  return name.isString() && !name.asText().empty() ? name.asText() : Localization::Get("lbYou");
}

void LeaderboardService::authenticate(std::function<void(bool)> done) {
  // The outcome is settled now and only delivered later. Testing offline() first keeps the
  // database unopened when the service is meant to be out of reach.
  const bool success = !offline() && open();
  LocalServices::ensurePump();
  LocalServices::post(0.1, [this, success, done = std::move(done)] {
    // Signing in sticks: if a first call succeeds and a second finds the service offline, the
    // second callback gets false but the player stays signed in.
    authenticated_ = authenticated_ || success;
    if (done) done(success);
  });
}

void LeaderboardService::loadFriends(std::function<void(const std::vector<std::string>&)> done) {
  LocalServices::post(0, [done = std::move(done)] {
    if (done) done({});  // a local profile has no friends list
  });
}

void LeaderboardService::loadAchievements(
    std::function<void(const std::vector<std::pair<std::string, double>>&)> done) {
  // The table is read when the task runs, so progress reported between this call and the next pump
  // is included.
  LocalServices::post(0, [this, done = std::move(done)] {
    if (done) done(achievements());
  });
}

void LeaderboardService::loadAchievementDescriptions(std::function<void(const std::vector<std::string>&)> done) {
  LocalServices::post(0, [this, done = std::move(done)] {
    std::vector<std::string> ids;
    // The ids come from stored progress, so an achievement nobody has reported yet is not listed.
    for (const auto& a : achievements()) ids.push_back(a.first);
    if (done) done(ids);
  });
}

bool LeaderboardService::reportScore(const std::string& board, int64_t score, std::function<void(bool)> done) {
  if (!authenticated_) return false;
  // The row is keyed by the fixed kLocalPlayer, not by the shown name, so a change of name or
  // language keeps the best score.
  storeScore(board, kLocalPlayer, localPlayerName(), score);
  // After a refusal the callback is not called at all; the caller has only the return value.
  if (done) LocalServices::post(0, [done] { done(true); });
  return true;
}

void LeaderboardService::storeScore(const std::string& board, const std::string& player, const std::string& name,
                                    int64_t score) {
  if (!open()) return;
  // With 500 stored at 10:00, reporting 300 or 500 keeps both values, while 700 at 11:00 replaces
  // both. Plain column names in the update mean the old row and "excluded" the new one, so the
  // time is still compared with the old score although score is set in the same statement.
  platform::sqlite::Statement upsert =
      prepare(*db_,
              "INSERT INTO scores (board, player, name, score) VALUES (?1, ?2, ?3, ?4)"
              // A lower score changes nothing but the name: the best stays,
              // and so does the time it was reached (the tie-break of the ranking).
              " ON CONFLICT (board, player) DO UPDATE SET name = excluded.name,"
              " time = CASE WHEN excluded.score > score THEN excluded.time ELSE time END,"
              " score = max(score, excluded.score)");
  upsert.bind(1, board).bind(2, player).bind(3, name).bind(4, score);
  run(upsert, *db_);
}

std::vector<LeaderboardService::Entry> LeaderboardService::top(const std::string& board, int limit) {
  std::vector<Entry> out;
  // A database that cannot be used looks like an empty board to the caller.
  if (!open()) return out;
  platform::sqlite::Statement q = prepare(
      *db_,
      "SELECT player, name, score FROM scores WHERE board = ?1 ORDER BY score DESC, time ASC, player ASC LIMIT ?2");
  if (!q) return out;
  q.bind(1, board).bind(2, int64_t(limit));
  // position counts rows, while rank stands still on a tie: scores 90, 80, 80, 70 get ranks 1, 2,
  // 2, 4. The test for the first row is needed because a first score of 0 equals the starting
  // value of previous and would otherwise leave rank at 0.
  int rank = 0;
  int64_t previous = 0;
  int position = 0;
  while (q.step() == SQLITE_ROW) {
    ++position;
    Entry e;
    e.player = q.columnText(0);
    e.name = q.columnText(1);
    e.score = q.columnInt64(2);
    // Equal scores share a rank.
    if (position == 1 || e.score != previous) rank = position;
    previous = e.score;
    e.rank = rank;
    // Compares the key, since another player may carry the same shown name.
    e.own = e.player == kLocalPlayer;
    out.push_back(e);
  }
  return out;
}

bool LeaderboardService::reportProgress(const std::string& achievement, double progress,
                                        std::function<void(bool)> done) {
  if (!authenticated_ || !open()) return false;
  // Progress never falls, but the time moves with every report: 60 followed by 40 keeps 60 and
  // takes the time of the second report.
  platform::sqlite::Statement upsert =
      prepare(*db_,
              "INSERT INTO achievements (id, progress) VALUES (?1, ?2)"
              " ON CONFLICT (id) DO UPDATE SET progress = max(progress, excluded.progress), time = excluded.time");
  upsert.bind(1, achievement).bind(2, progress);
  run(upsert, *db_);
  if (done) LocalServices::post(0, [done] { done(true); });
  return true;
}

std::vector<std::pair<std::string, double>> LeaderboardService::achievements() {
  std::vector<std::pair<std::string, double>> out;
  if (!open()) return out;
  // Sorting by id gives the achievements screen and the loaders the same steady order.
  platform::sqlite::Statement q = prepare(*db_, "SELECT id, progress FROM achievements ORDER BY id");
  while (q && q.step() == SQLITE_ROW) out.emplace_back(q.columnText(0), q.columnDouble(1));
  return out;
}

bool LeaderboardService::showLeaderboardUI(const std::string& board) {
  if (!authenticated_) return false;
  // The player's own row shows the name as it is now rather than the stored one, so a language
  // change appears without a new score.
  std::vector<LeaderboardPanel::Row> rows;
  for (const Entry& e : top(board))
    rows.push_back(
        {std::to_string(e.rank) + ".  " + (e.own ? localPlayerName() : e.name), std::to_string(e.score), e.own});
  return LeaderboardPanel::open(Localization::Get("lbBoardTitle"), rows, Localization::Get("lbNoScores"));
}

bool LeaderboardService::showAchievementsUI() {
  if (!authenticated_) return false;
  // Adding 0.5 before the cut to int rounds to the nearest percent: 66.6 becomes 67.1 and shows as
  // 67.
  std::vector<LeaderboardPanel::Row> rows;
  for (const auto& [id, progress] : achievements())
    rows.push_back({id, std::to_string(int(progress + 0.5)) + " %", false});
  return LeaderboardPanel::open(Localization::Get("lbAchievements"), rows, Localization::Get("lbNoAchievements"));
}

// ---------------------------------------------------------------- the panel

bool LeaderboardPanel::open(const std::string& title, const std::vector<Row>& rows, const std::string& empty) {
  // A second request while a panel is up is refused rather than queued, and the open panel keeps
  // its old rows.
  if (current() || !platform::Engine::exists()) return false;
  platform::Engine& engine = platform::Engine::current();
  // Base of the drawing order: backdrop at o, card at o + 1, title, row mark and button face at o
  // + 2, row and button texts at o + 3. A text on the same level as its mark could end up hidden
  // behind it.
  const int o = 3000;
  Json::Tree children = Json::Tree::array();
  children.push_back(label("lbTitle", 0, 380, 560, 80, title, 46, "#5a3b22", o + 2, true));
  // Rows run downwards 70 apart, which leaves 6 between their 64 high boxes: the first is at 280,
  // the third at 140.
  float y = 280;
  int index = 0;
  for (const Row& r : rows) {
    const std::string name = "row" + std::to_string(++index);
    Json::Tree row = {{"name", name}, {"position", {0, y, 0}}, {"components", {rect(540, 64)}}};
    Json::Tree rowChildren = Json::Tree::array();
    if (r.marked)
      rowChildren.push_back({{"name", "mark"},
                             {"components",
                              {rect(560, 66),
                               {{"type", "Image"},
                                {"sprite", "ui/button"},
                                {"sliceBorder", 24},
                                {"color", "#ffd25a"},
                                {"sortingOrder", o + 2}}}}});
    rowChildren.push_back(label("name", -40, 0, 440, 60, r.left, 32, "#5a3b22", o + 3, r.marked, "left"));
    rowChildren.push_back(label("score", 190, 0, 100, 60, r.right, 32, "#5a3b22", o + 3, true, "right"));
    row["children"] = rowChildren;
    children.push_back(row);
    y -= 70;
  }
  if (rows.empty()) children.push_back(label("lbEmpty", 0, 100, 540, 60, empty, 32, "#6b4426", o + 2, false));
  Json::Tree close = {
      {"name", "btnLbClose"},
      {"position", {0, -400, 0}},
      {"components",
       {rect(220, 90),
        {{"type", "Image"},
         {"sprite", "ui/button"},
         {"sliceBorder", 48},
         {"color", "#5aa552"},
         {"sortingOrder", o + 2}},
        {{"type", "Button"}}}},
      {"children", {label("Text", 0, 0, 220, 90, Localization::Get("btnOK"), 40, "#ffffff", o + 3, true)}}};
  children.push_back(close);
  // The backdrop and the card both take raycasts, so presses beside the button stay on the panel.
  // Neither has a listener; only the button closes it.
  Json::Tree root = {
      {"name", "leaderboardPanel"},
      {"components",
       {rect(720, 1280), {{"type", "Image"}, {"color", {0, 0, 0, 0.6}}, {"raycastTarget", true}, {"sortingOrder", o}}}},
      {"children",
       {{{"name", "card"},
         {"components",
          {rect(620, 920),
           {{"type", "Image"},
            {"sprite", "ui/panel"},
            {"sliceBorder", 64},
            {"raycastTarget", true},
            {"sortingOrder", o + 1}}}},
         {"children", children}}}}};
  platform::GameObject* object = engine.instantiate(Json(root), nullptr, "leaderboard panel");
  // Nothing has been recorded yet, so after a failure current() is still empty and open() can be
  // tried again.
  if (!object) return false;
  // The panel outlives a scene change and remains until close().
  engine.dontDestroyOnLoad(*object);
  auto& panel = object->addComponent<LeaderboardPanel>();
  // The listener keeps a reference instead of a bare pointer and checks it at each click, in case
  // the panel is already gone.
  platform::Ref<LeaderboardPanel> self = panel.refAs<LeaderboardPanel>();
  if (platform::GameObject* b = object->findChild("card/btnLbClose"))
    b->getComponent<platform::Button>()->onClick.addListener([self](const Json&) {
      if (LeaderboardPanel* p = self.get()) p->close();
    });
  openPanel() = self;
  return true;
}

LeaderboardPanel* LeaderboardPanel::current() { return openPanel().get(); }

void LeaderboardPanel::close() {
  // The slot is emptied before the object is destroyed, so current() is null at once and the next
  // open() need not wait for the removal.
  openPanel() = {};
  platform::Engine::current().destroy(gameObject());
}

}  // namespace services

void registerLeaderboard() { platform::registerType<services::LeaderboardPanel>("LeaderboardPanel"); }
