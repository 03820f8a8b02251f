// Store addresses: the authored file loads, identifiers cannot change the address, and a
// broken file names its field.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/CaseNames.h"

#include "frontend/StoreLinks.h"
#include "profile/ContentError.h"

namespace {

// Checks that store addresses load from JSON, that StorePage adds an encoded identifier to the
// prefix, and that broken or absent files end in ContentError. SourceDir locates the authored file
// through LONGSHOT_SOURCE_DIR or, when that is not set, by climbing from this source past frontend
// and tests to the root. Broken cases go through a temporary file because Load takes a path.
std::filesystem::path SourceDir() {
  const char* dir = std::getenv("LONGSHOT_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

TEST(StoreLinks, AuthoredFileLoads) {
  const auto links = StoreLinks::Load(SourceDir() / "content/data/links.json");
  EXPECT_FALSE(links.storePagePrefix.empty());
  EXPECT_FALSE(links.publisherPage.empty());
  EXPECT_FALSE(links.socialPage.empty());
  EXPECT_EQ(links.StorePage("com.longshot.game"), links.storePagePrefix + "com.longshot.game");
}

TEST(StoreLinks, IdentifierIsPercentEncodedIntoTheIdValue) {
  StoreLinks links;
  links.storePagePrefix = "https://store.test/details?id=";
  EXPECT_EQ(links.StorePage("com.other.Game_2-x~"), "https://store.test/details?id=com.other.Game_2-x~");
  // Each reserved byte becomes a percent sign and two hex digits, & giving %26 and = giving %3D,
  // so the identifier cannot start a second query parameter.
  EXPECT_EQ(links.StorePage("a&b=c#d/e f%"), "https://store.test/details?id=a%26b%3Dc%23d%2Fe%20f%25");
  // Encoding works on bytes: one letter held as C3 A9 in UTF-8 gives two escapes, and the newline
  // keeps its leading zero.
  EXPECT_EQ(PercentEncode("\xC3\xA9\n"), "%C3%A9%0A");
}

struct BrokenCase {
  const char* json;
  const char* field;  // "" when the whole file is at fault
};

class BrokenLinks : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLinks, NameTheFileAndField) {
  // ctest runs the cases side by side: each writes its own file.
  const auto path =
      std::filesystem::temp_directory_path() / ("longshot_links_test_" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(path) << GetParam().json;
  try {
    StoreLinks::Load(path);
    FAIL() << "a broken links file loaded";
  } catch (const ContentError& error) {
    EXPECT_EQ(error.file(), path.string());
    EXPECT_EQ(error.field(), GetParam().field);
  }
  std::filesystem::remove(path);
}

// Bad syntax and a wrong root type have no field to name; the others are a missing key, a number,
// an empty string and an address with a space.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLinks,
    testing::Values(BrokenCase{"{", ""}, BrokenCase{"[]", ""},
                    BrokenCase{R"({"publisherStorePage":"a","publisherSocialPage":"b"})", "storePagePrefix"},
                    BrokenCase{R"({"storePagePrefix":3,"publisherStorePage":"a","publisherSocialPage":"b"})",
                               "storePagePrefix"},
                    BrokenCase{R"({"storePagePrefix":"p","publisherStorePage":"","publisherSocialPage":"b"})",
                               "publisherStorePage"},
                    BrokenCase{R"({"storePagePrefix":"p","publisherStorePage":"a","publisherSocialPage":"b c"})",
                               "publisherSocialPage"}),
    testing_support::CaseNumber());

TEST(StoreLinks, MissingFileIsReported) { EXPECT_THROW(StoreLinks::Load("/nonexistent/links.json"), ContentError); }

}  // namespace
