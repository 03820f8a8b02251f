#pragma once
// One output of a run (the log file, the analytics file, standard output) as a stream that
// notices its own failure. The first write that fails (a full disk, an input/output error, a
// reader that closed the pipe) is remembered with its cause and reported once through
// `onFailure`; from then on the channel writes nothing more, so the run can stop at its next
// frame and say which output failed, instead of going on silently and ending with 0.

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace app {

// An output file that cannot be opened; the message names it and the cause.
class OutputOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputChannel : public std::streambuf {
 public:
  // Writes to `descriptor`, which it closes at the end only when `owned`.
  OutputChannel(int descriptor, std::string name, bool owned);
  ~OutputChannel() override;
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  // A file opened to append to (made when missing). Throws OutputOpenError naming it and the
  // cause when it cannot be opened.
  static std::unique_ptr<OutputChannel> AppendTo(const std::string& path, std::string name);

  // What the output is, as a message names it ("the log file run.log", "standard output").
  const std::string& name() const { return name_; }
  // The cause (errno) of the first failed write, 0 while none failed.
  int failure() const { return failure_; }
  // Whether what failed is a reader that went away (a closed pipe), not the output itself.
  bool readerGone() const;

  // Runs once, at the first failed write.
  std::function<void()> onFailure;

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  // Writes the buffer out; false once the channel has failed.
  bool Drain();
  void Fail(int cause);

  int descriptor_;
  std::string name_;
  bool owned_;
  int failure_ = 0;
  char buffer_[16 * 1024];
};

// A stream over a channel.
class OutputStream : public std::ostream {
 public:
  explicit OutputStream(std::unique_ptr<OutputChannel> channel)
      : std::ostream(channel.get()), channel_(std::move(channel)) {}
  OutputChannel& channel() { return *channel_; }
  const OutputChannel& channel() const { return *channel_; }

 private:
  std::unique_ptr<OutputChannel> channel_;
};

}  // namespace app
