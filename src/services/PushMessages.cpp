#include "services/PushMessages.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "services/LocalServices.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <map>
#include <random>
#include <sstream>

namespace services {
namespace {

struct Subscriber {
  PushService::TokenHandler onToken;
  PushService::MessageHandler onMessage;
};

struct State {
  std::map<int, Subscriber> subscribers;
  int next = 1;
  bool polling = false;
  uint64_t generation = 0;
  std::string token;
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

std::optional<PushMessage> read(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > PushService::kMaxFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const platform::Json data = platform::Json::parse(text, "inbox message");
  if (!data.isObject() || !data["from"].isString()) return std::nullopt;
  return PushMessage{data["from"].asText(), data["body"].asText()};
}

}  // namespace

std::string printableText(const std::string& text) {
  std::string out;
  for (unsigned char c : text) out += c < 0x20 || c == 0x7f ? '?' : char(c);
  return out;
}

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
    State& s = state();
    auto it = s.subscribers.find(handle);
    if (s.generation != generation || it == s.subscribers.end()) return;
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
  LocalServices::post(kPollSeconds, [generation] {
    State& s = state();
    if (s.generation != generation) return;
    s.polling = false;
    if (s.subscribers.empty()) return;  // nobody listens: messages wait in the inbox
    deliverInbox();
    schedulePoll();
  });
}

void PushService::deliverInbox() {
  const std::filesystem::path folder = inbox();
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // The entry's own status, not its target's: a link is never followed.
    const std::filesystem::file_status status = entry.symlink_status(error);
    if (error || !std::filesystem::is_regular_file(status)) continue;
    if (entry.path().extension() != ".json") continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const std::optional<PushMessage> message = read(file);
    std::filesystem::remove(file, error);
    if (!message) {
      platform::log::warn("inbox: \"{}\" is not a message (a JSON object with \"from\" and \"body\"); removed",
                          printableText(file.filename().string()));
      continue;
    }
    // Handlers may unsubscribe while being called.
    std::vector<MessageHandler> handlers;
    for (const auto& [handle, subscriber] : state().subscribers)
      if (subscriber.onMessage) handlers.push_back(subscriber.onMessage);
    for (const auto& handler : handlers) handler(*message);
  }
}

void PushService::reset() {
  State& s = state();
  s.subscribers.clear();
  s.polling = false;
  s.token.clear();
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
