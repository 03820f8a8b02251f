/*
 * Gathers what a stream writes in a fixed buffer and passes it on to a file descriptor. The stream
 * calls overflow, xsputn and sync, and these empty the buffer through Drain. The first write error
 * goes from Drain to Fail, which keeps the cause and runs onFailure; later bytes are dropped while
 * the stream still sees success, so a caller learns of the failure from failure() and not from the
 * stream's state.
 */
#include "OutputChannel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace app {

OutputChannel::OutputChannel(int descriptor, std::string name, bool owned)
    : descriptor_(descriptor), name_(std::move(name)), owned_(owned) {
  setp(buffer_, buffer_ + sizeof buffer_);
}

OutputChannel::~OutputChannel() {
  Drain();
  if (owned_ && descriptor_ >= 0) ::close(descriptor_);
}

std::unique_ptr<OutputChannel> OutputChannel::AppendTo(const std::string& path, std::string name) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (descriptor < 0) throw OutputOpenError("cannot write " + name + ": " + std::strerror(errno));
  return std::make_unique<OutputChannel>(descriptor, std::move(name), true);
}

bool OutputChannel::readerGone() const { return failure_ == EPIPE; }

void OutputChannel::Fail(int cause) {
  const bool first = failure_ == 0;
  // A write that took nothing leaves no errno, so it counts as EIO: failure_ must not stay 0,
  // which means "none failed".
  failure_ = cause == 0 ? EIO : cause;
  if (first && onFailure) onFailure();
}

bool OutputChannel::Drain() {
  const char* at = pbase();
  const char* end = pptr();
  // Emptied before the write and even after a failure, because overflow and xsputn store into the
  // buffer straight after Drain and need the room; `at` and `end` still mark the old bytes.
  setp(buffer_, buffer_ + sizeof buffer_);
  if (failure_) return false;  // a failed output takes nothing more
  while (at < end) {
    const ssize_t written = ::write(descriptor_, at, static_cast<size_t>(end - at));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      Fail(written < 0 ? errno : 0);
      return false;
    }
    // A write may take only part: 10000 of 16384 bytes leaves 6384 for the next turn.
    at += written;
  }
  return true;
}

int OutputChannel::overflow(int c) {
  Drain();
  if (c != traits_type::eof()) {
    *pptr() = static_cast<char>(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize OutputChannel::xsputn(const char* bytes, std::streamsize count) {
  // Bytes past a failure are let go, as if written: the run is stopping and reports the failure.
  std::streamsize left = count;
  while (left > 0) {
    if (pptr() == epptr()) Drain();
    const std::streamsize room = epptr() - pptr();
    const std::streamsize now = left < room ? left : room;
    std::memcpy(pptr(), bytes, static_cast<size_t>(now));
    pbump(static_cast<int>(now));
    bytes += now;
    left -= now;
  }
  return count;
}

int OutputChannel::sync() {
  Drain();
  return 0;
}

}  // namespace app
