// The protocol's reference and the fuzz dictionary follow the protocol table: a command added
// to the table and not to them fails here, with the text to put in.

#include "script/ScriptProtocol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace app {
namespace {

// Checks hand-kept files in the source tree against text and keywords generated from the
// protocol's tables, and checks that codes and names in those tables are unique. Paths resolve
// against LONGSHOT_SOURCE_DIR, or the working directory when it is unset. A file that cannot be
// opened reads as an empty string, so callers must rule that out before comparing.
std::string SourceFile(const std::string& relative) {
  const char* root = std::getenv("LONGSHOT_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ScriptProtocol, TheReferenceListsEveryCommandOfTheTable) {
  const std::string doc = SourceFile("docs/script-protocol.md");
  ASSERT_FALSE(doc.empty()) << "docs/script-protocol.md not found";
  const size_t from = doc.find("## Commands\n");
  const size_t to = doc.find("\n## ", from + 1);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  // Stops before the newline that directly precedes the next heading: "text\n\n## Next" yields
  // "text\n", so one trailing newline counts in the comparison.
  const std::string written = doc.substr(from, to - from);
  const std::string wanted = CommandsReference();
  EXPECT_TRUE(written == wanted) << "docs/script-protocol.md's \"## Commands\" section should read:\n"
                                 << wanted << "[end]";
  // The comparison alone would pass if the generator and the document both left a command out.
  for (const CommandSpec& spec : ScriptCommands()) EXPECT_NE(wanted.find(std::string(spec.help)), std::string::npos);
}

TEST(ScriptProtocol, TheReferenceListsEveryExitCodeOfTheTable) {
  const std::string doc = SourceFile("docs/script-protocol.md");
  const size_t section = doc.find("## Standard error and exit codes\n");
  ASSERT_NE(section, std::string::npos);
  const size_t from = doc.find("| code | meaning |", section);
  const size_t to = doc.find("\n\n", from);
  ASSERT_NE(from, std::string::npos);
  // The + 1 keeps the last row's newline but not the blank line; a table that ends the file is
  // taken whole.
  const std::string written = doc.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
  EXPECT_TRUE(written == ExitCodesReference()) << "docs/script-protocol.md's exit-code table should read:\n"
                                               << ExitCodesReference() << "[end]";
  std::set<int> codes;
  for (const ExitCodeSpec& exit : ScriptExitCodes()) EXPECT_TRUE(codes.insert(exit.code).second) << exit.code;
}

TEST(ScriptProtocol, TheFuzzDictionaryHoldsEveryKeyword) {
  std::set<std::string> entries;
  std::istringstream dict(SourceFile("tests/fuzz/fuzz_script.dict"));
  // Only lines quoted from end to end count: "aim" gives aim, while kw="aim" is skipped. A lone
  // quote is too short.
  for (std::string line; std::getline(dict, line);)
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') entries.insert(line.substr(1, line.size() - 2));
  ASSERT_FALSE(entries.empty()) << "tests/fuzz/fuzz_script.dict not found";
  const std::vector<std::string> keywords = ProtocolKeywords();
  // Samples the generated list itself, since an empty one would pass the loop below.
  for (const char* word : {"screenshot", "aim", "nearest", "head", "absent", "interstitial"})
    EXPECT_NE(std::find(keywords.begin(), keywords.end(), word), keywords.end()) << word;
  // One way only: extra dictionary entries are allowed.
  for (const std::string& word : keywords)
    EXPECT_TRUE(entries.count(word)) << "add \"" << word << "\" to the dictionary";
}

TEST(ScriptProtocol, EveryFormNamesADifferentLine) {
  // Two forms with one name would leave one of them unreachable.
  std::set<std::string> names;
  for (const CommandSpec& spec : ScriptCommands())
    EXPECT_TRUE(names.insert(std::string(spec.name)).second) << spec.name;
}

}  // namespace
}  // namespace app
