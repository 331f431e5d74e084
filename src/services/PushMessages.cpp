#include "services/PushMessages.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "services/LocalServices.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

namespace services {
namespace {

struct Subscriber {
  PushService::TokenHandler onToken;
  PushService::MessageHandler onMessage;
};

// A file as it was opened: the same name with new contents is another file.
using FileIdentity = std::tuple<dev_t, ino_t, time_t, long, off_t>;

FileIdentity identityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_size};
}

struct State {
  std::map<int, Subscriber> subscribers;
  int next = 1;
  bool polling = false;
  uint64_t generation = 0;
  std::string token;
  DIR* pass = nullptr;          // the pass over the inbox in progress
  bool folderReported = false;  // the inbox is no plain folder, and the log said so
  std::set<FileIdentity> kept;  // files that could not be removed: delivered or reported once
  PushService::Remover remover;

  void endPass() {
    if (pass) closedir(pass);
    pass = nullptr;
  }
};

State& state() {
  static State s;
  return s;
}

const std::string& token() {
  std::string& t = state().token;
  if (t.empty()) {
    std::random_device device;
    std::ostringstream out;
    out << std::hex;
    for (int i = 0; i < 4; ++i) out << device();
    t = out.str();
  }
  return t;
}

std::string shownName(const char* name) { return platform::log::printable(name, 200); }

bool endsWithJson(const char* name) {
  const size_t length = std::strlen(name);
  return length > 5 && std::strcmp(name + length - 5, ".json") == 0;
}

// Changed within kSettleSeconds of now (either way: a clock set back must
// not hold a file forever, nor one set forward).
bool changedJustNow(const struct stat& info) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const double age = double(now.tv_sec - info.st_mtim.tv_sec) + double(now.tv_nsec - info.st_mtim.tv_nsec) * 1e-9;
  return age < PushService::kSettleSeconds && age > -PushService::kSettleSeconds;
}

// The whole file behind fd, or nothing when it is longer than the limit or
// cannot be read.
std::optional<std::string> readAll(int fd) {
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, size_t(got));
    if (text.size() > PushService::kMaxFileBytes) return std::nullopt;
  }
}

// Quietly: a file from outside that is not a message is reported once, by
// the caller, and a half-written one not at all.
std::optional<PushMessage> parse(const std::string& text) {
  const std::optional<platform::Json> data = platform::Json::tryParse(text);
  if (!data || !data->isObject() || !(*data)["from"].isString()) return std::nullopt;
  return PushMessage{(*data)["from"].asText(), (*data)["body"].asText()};
}

// Removes the name when it still is the file that was read (a new file put
// in its place meanwhile waits for the next pass); false when it stays.
bool removeRead(int folder, const char* name, const struct stat& read, std::string& why) {
  struct stat now {};
  if (fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) != 0) return true;   // gone already
  if (now.st_dev != read.st_dev || now.st_ino != read.st_ino) return true;  // replaced: not ours
  const State& s = state();
  const bool removed = s.remover ? s.remover(folder, name) : unlinkat(folder, name, 0) == 0;
  if (!removed) why = s.remover ? "refused" : std::strerror(errno);
  return removed;
}

void deliver(const PushMessage& message) {
  // Handlers may unsubscribe while being called.
  std::vector<PushService::MessageHandler> handlers;
  for (const auto& [handle, subscriber] : state().subscribers)
    if (subscriber.onMessage) handlers.push_back(subscriber.onMessage);
  for (const auto& handler : handlers) handler(message);
}

// One entry of the inbox. Opened first and checked as opened, so a link or
// a FIFO put in its place after the listing is neither followed nor waited on.
void take(int folder, const char* name) {
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;  // a link (ELOOP), gone meanwhile, not readable: left alone
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return;
  }
  State& s = state();
  const FileIdentity identity = identityOf(info);
  if (s.kept.count(identity)) {
    close(fd);
    return;
  }
  const bool tooLarge = uintmax_t(info.st_size) > PushService::kMaxFileBytes;
  const std::optional<std::string> text = tooLarge ? std::nullopt : readAll(fd);
  close(fd);
  const std::optional<PushMessage> message = text ? parse(*text) : std::nullopt;
  if (!message && !tooLarge && changedJustNow(info)) return;  // still being written: next pass

  std::string why;
  if (!removeRead(folder, name, info, why)) {
    s.kept.insert(identity);
    platform::log::warn("inbox: \"{}\" cannot be removed ({}); {}", shownName(name), why,
                        message ? "its message is delivered this once" : "it is not a message and is left");
  } else if (!message) {
    platform::log::warn("inbox: \"{}\" is not a message (a JSON object with \"from\" and \"body\"); removed",
                        shownName(name));
  }
  if (message) deliver(*message);
}

// Opens a pass over the inbox: false when there is none to make.
bool beginPass() {
  State& s = state();
  const std::filesystem::path folder = PushService::inbox();
  if (folder.empty()) return false;
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return false;  // no inbox yet
  if (!S_ISDIR(info.st_mode)) {
    if (!s.folderReported)
      platform::log::warn("inbox: {} is {}, not a plain folder; it is left alone",
                          platform::log::printable(folder.string(), 400), S_ISLNK(info.st_mode) ? "a link" : "a file");
    s.folderReported = true;
    return false;
  }
  // O_NOFOLLOW again: a link swapped in since the check is not followed.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  s.pass = fdopendir(fd);
  if (!s.pass) {
    close(fd);
    return false;
  }
  s.folderReported = false;
  return true;
}

}  // namespace

std::string printableText(const std::string& text) { return platform::log::printable(text, 200); }

std::filesystem::path PushService::inbox() {
  const std::filesystem::path& dir = LocalServices::dataDirectory();
  return dir.empty() ? std::filesystem::path() : dir / kInbox;
}

int PushService::subscribe(TokenHandler onToken, MessageHandler onMessage) {
  State& s = state();
  const int handle = s.next++;
  s.subscribers[handle] = {std::move(onToken), std::move(onMessage)};
  const uint64_t generation = s.generation;
  LocalServices::ensurePump();
  LocalServices::post(0, [handle, generation] {
    State& now = state();
    auto it = now.subscribers.find(handle);
    if (now.generation != generation || it == now.subscribers.end()) return;
    if (it->second.onToken) it->second.onToken(token());
  });
  if (!inbox().empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(inbox(), ignored);
  }
  schedulePoll();
  return handle;
}

void PushService::unsubscribe(int handle) { state().subscribers.erase(handle); }

void PushService::schedulePoll() {
  State& s = state();
  if (s.polling) return;
  s.polling = true;
  const uint64_t generation = s.generation;
  // A pass that is not finished goes on in the next frame. Between passes
  // the inbox is looked at by frames that run anyway: a message dropped
  // there while the screen stands still waits for its next frame.
  const auto poll = [generation] {
    State& now = state();
    if (now.generation != generation) return;
    now.polling = false;
    if (now.subscribers.empty()) {  // nobody listens: messages wait in the inbox
      now.endPass();
      return;
    }
    deliverSome();
    schedulePoll();
  };
  if (s.pass)
    LocalServices::post(0, poll);
  else
    LocalServices::postQuietly(kPollSeconds, poll);
}

bool PushService::deliverSome() {
  State& s = state();
  if (!s.pass && !beginPass()) return false;
  const int folder = dirfd(s.pass);
  int files = 0;
  for (int entries = 0; entries < kEntriesPerFrame && files < kFilesPerFrame; ++entries) {
    errno = 0;
    const dirent* entry = readdir(s.pass);
    if (!entry) {
      s.endPass();
      return false;
    }
    if (entry->d_type == DT_DIR || entry->d_type == DT_LNK || !endsWithJson(entry->d_name)) continue;
    ++files;
    const std::string name = entry->d_name;  // the entry may not outlive a handler's work
    take(folder, name.c_str());
    if (!s.pass) return false;  // a handler reset the service
  }
  return true;
}

void PushService::deliverInbox() {
  while (deliverSome()) {
  }
}

void PushService::setRemoverForTests(Remover remover) { state().remover = std::move(remover); }

void PushService::reset() {
  State& s = state();
  s.endPass();
  s.subscribers.clear();
  s.polling = false;
  s.token.clear();
  s.folderReported = false;
  s.kept.clear();
  s.remover = {};
  ++s.generation;
}

}  // namespace services

void NotificationController::start() {
  subscription_ = services::PushService::subscribe(
      [](const std::string&) { platform::log::info("Received a registration token"); },
      [](const services::PushMessage& message) {
        platform::log::info("Received a message from: {}", services::printableText(message.from));
      });
}

void NotificationController::onDestroy() {
  if (subscription_ >= 0) services::PushService::unsubscribe(subscription_);
  subscription_ = -1;
}

void registerPushMessages() { platform::registerType<NotificationController>("NotificationController"); }
