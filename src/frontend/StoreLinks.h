#pragma once
// The store and social addresses the menu opens: this game's store page (and any other
// game's, by its identifier), the publisher's store page and the publisher's social page.
// They are authored settings (content/data/links.json); the scene builder loads them and
// hands them to the screens that open pages.

#include <filesystem>
#include <string>
#include <string_view>

struct StoreLinks {
  std::string storePagePrefix;  // application-details address; the identifier follows it
  std::string publisherPage;    // the publisher's page on the store
  std::string socialPage;       // the publisher's page on the social network

  // The store page of the application with that identifier. The identifier is
  // percent-encoded, so whatever a control passes can only ever be the page's `id` value.
  std::string StorePage(std::string_view applicationIdentifier) const;

  // Reads and checks an authored links file. Throws ContentError naming the file, the field
  // and what is wrong; nothing half-read is returned.
  static StoreLinks Load(const std::filesystem::path& file);
};

// Every byte but the unreserved letters, digits and "-._~" as %XX (upper-case hex).
std::string PercentEncode(std::string_view text);
