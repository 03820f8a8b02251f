/*
 * Holds each entry as either an integer or a string in a sorted map, with a stack of whole-map
 * copies behind nested transactions.
 */
#pragma once
// In-memory key-value store for tests and for headless runs without a profile file.

#include <map>
#include <variant>
#include <vector>

#include "platform/engine/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
 public:
  using Value = std::variant<std::int32_t, std::string>;

  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void BeginTransaction() override;
  void CommitTransaction() override;
  void RollbackTransaction() override;
  std::vector<StoredEntry> Entries() const override;

  // A live view: later writes, deletes and rollbacks show through the reference.
  const std::map<std::string, Value, std::less<>>& entries() const { return entries_; }

 private:
  // The transparent comparator lets a string_view be looked up without building a std::string.
  std::map<std::string, Value, std::less<>> entries_;
  // Innermost open transaction last.
  std::vector<std::map<std::string, Value, std::less<>>> savepoints_;
};

}  // namespace engine
