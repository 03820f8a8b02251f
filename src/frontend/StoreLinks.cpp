/*
 * Builds store page addresses and loads the three link settings from JSON. Load parses the file,
 * insists on an object at the root and passes each field through RequiredAddress, which throws at
 * the first problem, so a result has all three addresses filled.
 */
#include "frontend/StoreLinks.h"

#include <nlohmann/json.hpp>

#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed; without the cast, bytes above 127 could turn negative and index
    // outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      // High four bits first, then the low four: '&' is 0x26, so "a&b" becomes "a%26b".
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

std::string StoreLinks::StorePage(std::string_view applicationIdentifier) const {
  return storePagePrefix + PercentEncode(applicationIdentifier);
}

namespace {

std::string RequiredAddress(const nlohmann::json& root, const std::string& file, const char* field) {
  const auto found = root.find(field);
  if (found == root.end()) throw ContentError(file, field, "missing");
  if (!found->is_string()) throw ContentError(file, field, "must be a text (an address)");
  CheckAuthoredText(found->get_ref<const std::string&>(), AuthoredText::Address, file, field);
  auto address = found->get<std::string>();
  if (address.empty()) throw ContentError(file, field, "must not be empty");
  // The comparison with ' ' covers codes 0 to 32, so tabs and line breaks are refused too; 0x7F is
  // the delete character.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
      throw ContentError(file, field, "must not contain spaces or control characters");
  return address;
}

}  // namespace

StoreLinks StoreLinks::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  const nlohmann::json root = ParseAuthoredJson(ReadAuthoredFile(file, AuthoredKind::Data), name);
  if (!root.is_object()) throw ContentError(name, "", "must hold one object of addresses");
  StoreLinks links;
  links.storePagePrefix = RequiredAddress(root, name, "storePagePrefix");
  // The JSON keys differ from the members they fill: publisherStorePage goes to publisherPage,
  // publisherSocialPage to socialPage.
  links.publisherPage = RequiredAddress(root, name, "publisherStorePage");
  links.socialPage = RequiredAddress(root, name, "publisherSocialPage");
  return links;
}
