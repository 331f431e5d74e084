#include "platform/store/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

#ifndef _WIN32
std::optional<long> readHolder(int fd) {
  char text[32] = {};
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long pid = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || pid <= 0) return std::nullopt;
  return pid;
}

// The holder's own id, for a copy that is refused later. A failed write (a
// full disk, a read-only folder) leaves the lock as good as ever.
void writeHolder(int fd) {
  const std::string text = std::to_string(long(getpid())) + "\n";
  if (ftruncate(fd, 0) != 0) return;
  [[maybe_unused]] const ssize_t written = pwrite(fd, text.data(), text.size(), 0);
}
#endif

}  // namespace

InstanceLock InstanceLock::acquire(const std::filesystem::path& dir) {
  InstanceLock lock;
#ifdef _WIN32
  lock.reason_ = "no locks on this system";
  return lock;
#else
  const std::filesystem::path file = dir / kFileName;
  // Never a link: the lock belongs to this folder, and opening must not
  // create or truncate a file somewhere else.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  bool writable = fd >= 0;
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    lock.reason_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return lock;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      lock.outcome_ = Outcome::Refused;
      lock.holder_ = readHolder(fd);
    } else {
      lock.reason_ = "cannot lock " + file.string() + ": " + std::strerror(error);
    }
    close(fd);
    return lock;
  }
  if (writable) writeHolder(fd);
  lock.fd_ = fd;
  lock.outcome_ = Outcome::Held;
  return lock;
#endif
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(other.outcome_),
      holder_(other.holder_),
      reason_(std::move(other.reason_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this == &other) return *this;
#ifndef _WIN32
  if (fd_ >= 0) close(fd_);
#endif
  fd_ = std::exchange(other.fd_, -1);
  outcome_ = other.outcome_;
  holder_ = other.holder_;
  reason_ = std::move(other.reason_);
  return *this;
}

InstanceLock::~InstanceLock() {
#ifndef _WIN32
  // Closing the only descriptor drops the lock; the file stays, holding a
  // stale id that the next holder overwrites.
  if (fd_ >= 0) close(fd_);
#endif
}

}  // namespace platform
