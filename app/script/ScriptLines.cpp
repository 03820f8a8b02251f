#include "script/ScriptLines.h"

#include "script/ScriptParser.h"

namespace app {

bool NextScriptLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* source = in.rdbuf();
  if (!source || !in.good()) return false;
  using Traits = std::char_traits<char>;
  bool any = false;
  for (int c = source->sbumpc(); c != Traits::eof(); c = source->sbumpc()) {
    any = true;
    if (c == '\n') return true;
    if (line.size() <= kLongestScriptLine) line += static_cast<char>(c);
  }
  in.setstate(std::ios::eofbit);
  return any;
}

}  // namespace app
