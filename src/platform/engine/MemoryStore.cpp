/*
 * Reads and writes go straight to one map of typed values, and transactions work by copying that
 * whole map onto a stack. Beginning pushes a copy, committing drops the newest copy and keeps the
 * current entries, and rolling back puts that copy back.
 */
#include "platform/engine/MemoryStore.h"

namespace engine {

std::optional<std::int32_t> MemoryStore::GetInt(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  // A key holding the other type reads as absent, so HasKey can be true while this returns
  // nothing.
  if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<std::string> MemoryStore::GetString(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::nullopt;
}

bool MemoryStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
  entries_.insert_or_assign(std::string(key), Value(value));
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void MemoryStore::DeleteKey(std::string_view key) {
  if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void MemoryStore::DeleteAll() { entries_.clear(); }

void MemoryStore::BeginTransaction() { savepoints_.push_back(entries_); }

void MemoryStore::CommitTransaction() {
  if (!savepoints_.empty()) savepoints_.pop_back();
}

void MemoryStore::RollbackTransaction() {
  // With no open transaction nothing changes. Nested, this undoes back to the innermost Begin and
  // leaves the outer savepoints in place.
  if (savepoints_.empty()) return;
  entries_ = std::move(savepoints_.back());
  savepoints_.pop_back();
}

std::vector<StoredEntry> MemoryStore::Entries() const {
  std::vector<StoredEntry> all;
  for (const auto& [key, value] : entries_) all.push_back({key, value});
  return all;
}

}  // namespace engine
