#include "script/ScriptLines.h"

#include "script/ScriptParser.h"

namespace app {
namespace {

// Set on a stream whose last line came back cut: the rest of that line is still to skip.
const int kRestToSkip = std::ios_base::xalloc();

}  // namespace

bool NextScriptLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* source = in.rdbuf();
  if (!source || !in.good()) return false;
  using Traits = std::char_traits<char>;
  if (in.iword(kRestToSkip)) {
    in.iword(kRestToSkip) = 0;
    int c = source->sbumpc();
    while (c != Traits::eof() && c != '\n') c = source->sbumpc();
    if (c == Traits::eof()) {
      in.setstate(std::ios::eofbit);
      return false;
    }
  }
  bool any = false;
  for (int c = source->sbumpc(); c != Traits::eof(); c = source->sbumpc()) {
    any = true;
    if (c == '\n') return true;
    line += static_cast<char>(c);
    // Cut here, and the rest skipped only when another line is asked for: the parser refuses
    // this one and the run ends, so a line that never ends (/dev/zero) is not read for ever.
    if (line.size() > kLongestScriptLine) {
      in.iword(kRestToSkip) = 1;
      return true;
    }
  }
  in.setstate(std::ios::eofbit);
  return any;
}

}  // namespace app
