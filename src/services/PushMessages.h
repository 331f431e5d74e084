#pragma once
// The local push-message service and its listener. A message is a file
// "*.json" holding {"from": "...", "body": "..."} in the folder "inbox" of
// the data directory; the service looks every quarter of a second of real
// time, delivers each message and removes its file.
//
// What it takes, and what it leaves alone:
// - only an inbox that is a plain folder (a link, or a file in its place, is
//   left alone with one log line), and only plain files directly inside it,
//   opened without following links and without blocking and checked as
//   opened (a link, a folder, a FIFO or a device put there at any moment is
//   left alone), at most 64 KiB each;
// - a file is complete once it is in place: writers write another name
//   (NAME.json.part) and rename it to NAME.json. A .json file that does not
//   read as a message yet and was changed in the last second is taken to be
//   still written in place and looked at again later; one that stays broken
//   is removed with a warning;
// - a message whose file cannot be removed is delivered once, and the log
//   says so once;
// - each frame takes at most a few files and directory entries: a full
//   inbox is worked through over many frames, never in one.
// Everything from outside that reaches the log (file names, senders) is
// escaped (platform::log::printable). The registration token is made fresh
// for the process and handed to the listeners only: it is neither written
// to the log nor stored.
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

// Outside text fit for a log line (platform::log::printable, at most 200
// bytes): a line break in a sender's name must not forge a log line.
std::string printableText(const std::string& text);

class PushService {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;
  static constexpr const char* kInbox = "inbox";
  static constexpr uintmax_t kMaxFileBytes = 64 * 1024;
  static constexpr double kPollSeconds = 0.25;
  // What one frame may take: directory entries read, and files opened.
  static constexpr int kEntriesPerFrame = 256;
  static constexpr int kFilesPerFrame = 16;
  // A .json file that does not parse and changed more recently than this is
  // still being written.
  static constexpr double kSettleSeconds = 1.0;

  // Subscribes; a token arrives at the next pump. Returns a handle for unsubscribe.
  static int subscribe(TokenHandler onToken, MessageHandler onMessage);
  static void unsubscribe(int handle);
  // Goes on with the pass over the inbox for one frame's share; true when
  // the pass is not finished (the poll then comes back next frame).
  static bool deliverSome();
  // Delivers everything waiting in the inbox now, in one go.
  static void deliverInbox();
  static std::filesystem::path inbox();
  static void reset();
  // Tests: stands in for the removal of a message file (unlinkat of the
  // name in the open inbox); true when removed. An empty function restores it.
  using Remover = std::function<bool(int folder, const char* name)>;
  static void setRemoverForTests(Remover remover);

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
