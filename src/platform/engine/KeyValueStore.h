#pragma once
// The persistent key-value store of 32-bit integers and strings. Every write is durable
// when it returns; reads are never cached. A key holds one kind: reading it as the other
// kind reads as absent.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A store that cannot be opened or cannot keep a write. The message names the path and why.
class StoreError : public std::runtime_error {
 public:
  enum class Kind {
    Unusable,     // not a profile, or damaged: only a fresh start helps
    InUse,        // another game holds it
    WriteFailed,  // a write could not be kept
    NoAccess,     // this user may not read or write the file or its folder; nothing is wrong with it
    ReadFailed,   // the disk failed a read or a lock; the file itself may well be sound
    NotAFile,     // the path is no regular file (a device, a folder, a dangling link): never touched
  };
  explicit StoreError(const std::string& what, Kind kind = Kind::Unusable) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// One stored key and its value, as a copy of the whole store lists them.
struct StoredEntry {
  std::string key;
  std::variant<std::int32_t, std::string> value;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // Every key the store holds, in key order (a replay keeps this copy of the profile). A
  // store that cannot list its keys lists none.
  virtual std::vector<StoredEntry> Entries() const { return {}; }

  virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Throws StoreError when the write cannot be kept; the writes before it stay.
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Transactions group writes so that they land whole or not at all. Nesting is counted:
  // only the outermost Commit makes the group durable.
  virtual void BeginTransaction() = 0;
  virtual void CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;

  // The screen is changing (a scene load, a loading screen, a mission's end): the store may do
  // now the upkeep it put off to keep play smooth (folding its log into the file). Stores with
  // no upkeep do nothing.
  virtual void CatchUpAtScreenChange() {}
};

// Lands the writes made in its lifetime together on Commit(); rolls them back otherwise.
class StoreTransaction {
 public:
  explicit StoreTransaction(KeyValueStore& store) : store_(store) { store_.BeginTransaction(); }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  ~StoreTransaction() {
    if (!committed_) store_.RollbackTransaction();
  }
  void Commit() {
    store_.CommitTransaction();
    committed_ = true;
  }

 private:
  KeyValueStore& store_;
  bool committed_ = false;
};

}  // namespace engine
