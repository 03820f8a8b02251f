#pragma once
// The player's profile on disk: one SQLite file in write-ahead-log mode holding the table
// prefs(key, value). Every write is committed before it returns; reads always go to the file.
// The file is held with an exclusive lock while the store is open, so a second game on the
// same profile is refused (after waiting up to two seconds for the lock, so that of two
// launches at the same instant one runs). The file is outside input: only our own table may
// be in it, and it is read with triggers and views switched off.
//
// After each group of writes the log is folded into the file (a passive checkpoint), so a
// damaged log loses at most the last group. Once a fold takes longer than the checkpoint
// budget, the next one waits for the next screen change instead, but never past the next
// group: the log holds at most one group that is not in the file.

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens the profile at `path`, creating it (and its folders) when missing. Throws StoreError
  // naming the path and the reason when the file is not a database, is damaged or is in use;
  // such a file is left as it was.
  // `checkpointBudget`: how long a fold may take and still run right after a group.
  explicit SqliteStore(std::filesystem::path path, std::chrono::microseconds checkpointBudget = kCheckpointBudget);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Throws StoreError (NotAFile) unless `path` is a regular file, a link to one, or nothing yet
  // (where a new profile may be made): a device, a folder or a dangling link is never opened.
  static void CheckIsFile(const std::filesystem::path& path);

  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void BeginTransaction() override;
  void CommitTransaction() override;
  // Never throws (it runs from StoreTransaction's destructor).
  void RollbackTransaction() override;
  void CatchUpAtScreenChange() override;
  std::vector<StoredEntry> Entries() const override;

  static constexpr std::chrono::microseconds kCheckpointBudget{2000};
  // How long the last checkpoint took, and whether one is waiting for a screen change.
  std::chrono::microseconds lastCheckpoint() const { return lastCheckpoint_; }
  bool checkpointDue() const { return checkpointDue_; }

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, CloseDb>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  [[noreturn]] void Fail(const std::string& what) const;
  Statement Prepare(const char* sql) const;
  void Open();
  void Close();
  // Refuses a file or folder this user may not read or write, saying what to change.
  void CheckAccess() const;
  // The prefs table's columns are exactly the ones this store creates.
  bool PrefsColumnsAreOurs() const;
  void Checkpoint();
  // Runs a statement that returns no rows we need, once more when it fails; throws after that,
  // naming what was being done (and the key, when there is one).
  void RunWrite(sqlite3_stmt* statement, const char* what, std::string_view key);
  void Exec(const char* sql, const char* what);
  // Steps a lookup of `key`; true when a row was found (left on the statement for reading).
  bool Find(sqlite3_stmt* statement, std::string_view key) const;

  std::filesystem::path path_;
  std::chrono::microseconds checkpointBudget_;
  Db db_;
  Statement get_;
  Statement set_;
  Statement delete_;
  Statement deleteAll_;
  int depth_ = 0;  // open transaction scopes; savepoints below the outermost
  std::chrono::microseconds lastCheckpoint_{0};
  bool checkpointDue_ = false;  // a group landed while checkpoints wait for a screen change
};

}  // namespace engine
