#pragma once
// The local push-message service and its listener. A message is a file
// "*.json" holding {"from": "...", "body": "..."} dropped into the folder
// "inbox" of the data directory; the service looks every quarter of a second
// of real time, delivers each message and removes its file. Only plain files
// directly inside the inbox are read (links and folders are left alone), at
// most 64 KiB each; a file that is not such a message is removed with a
// warning. The registration token is made fresh for the process and handed
// to the listeners only: it is neither written to the log nor stored.
#include "platform/Component.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace services {

struct PushMessage {
  std::string from;
  std::string body;
};

// The text with control characters replaced by "?": a line break in a
// sender's name must not forge a log line.
std::string printableText(const std::string& text);

class PushService {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;
  static constexpr const char* kInbox = "inbox";
  static constexpr uintmax_t kMaxFileBytes = 64 * 1024;
  static constexpr double kPollSeconds = 0.25;

  // Subscribes; a token arrives at the next pump. Returns a handle for unsubscribe.
  static int subscribe(TokenHandler onToken, MessageHandler onMessage);
  static void unsubscribe(int handle);
  // Delivers the messages waiting in the inbox now (the poll calls it).
  static void deliverInbox();
  static std::filesystem::path inbox();
  static void reset();

 private:
  static void schedulePoll();
};

}  // namespace services

// Notes the registration token's arrival and every incoming message in the log.
class NotificationController : public platform::Behaviour {
 public:
  void start() override;
  void onDestroy() override;

 private:
  int subscription_ = -1;
};
