#pragma once
// One running copy of the game per data directory. Two copies on one folder
// would each keep the progress in memory and write it back blindly, so the
// later one undoes what the other stored. The lock is an flock(2) on the file
// "slidora.lock" in the data directory, held for the life of the process: the
// kernel drops it when the process ends in any way, so a copy that was killed
// leaves no lock behind. The holder writes its process id into the file,
// which a refused copy names.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class InstanceLock {
 public:
  static constexpr const char* kFileName = "slidora.lock";

  enum class Outcome {
    Held,      // this process holds the lock
    Refused,   // another process holds it
    Unlocked,  // no lock could be taken (no folder, a file system without locks): run on
  };

  // Tries once, without waiting. A refused attempt writes nothing.
  static InstanceLock acquire(const std::filesystem::path& dir);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  Outcome outcome() const { return outcome_; }
  // Refused: the process id the holder wrote, when it could be read.
  const std::optional<long>& holder() const { return holder_; }
  // Unlocked: why.
  const std::string& reason() const { return reason_; }

 private:
  InstanceLock() = default;
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unlocked;
  std::optional<long> holder_;
  std::string reason_;
};

}  // namespace platform
