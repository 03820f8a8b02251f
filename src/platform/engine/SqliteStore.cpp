#include "platform/engine/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <thread>

namespace engine {
namespace {

// Leaves a statement ready for its next use however the call that stepped it ends.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// A null pointer would bind SQL NULL, which the table refuses; an empty text is still a text.
const char* TextOf(std::string_view text) { return text.data() ? text.data() : ""; }

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, TextOf(text), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

// Why a profile could not be opened, in the player's words, with SQLite's own reason after it.
// A write that fails while the profile is being opened (a full disk, a file-size limit) is
// a failed write, not a damaged file: nothing about the file calls for a fresh start.
bool WriteProblem(int code) {
  return (code & 0xFF) == SQLITE_FULL || code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC ||
         code == SQLITE_IOERR_TRUNCATE;
}

StoreError::Kind OpenProblem(int code) {
  const int primary = code & 0xFF;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreError::Kind::InUse;
  if (WriteProblem(code)) return StoreError::Kind::WriteFailed;
  // A read or a lock the disk failed says nothing about the file: it may open next time.
  if (primary == SQLITE_IOERR || primary == SQLITE_NOMEM) return StoreError::Kind::ReadFailed;
  return StoreError::Kind::Unusable;
}

std::string OpenReason(int code, const char* message) {
  std::string why;
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: why = "it is in use by another game"; break;
    case SQLITE_NOTADB: why = "it is not a profile database"; break;
    case SQLITE_CORRUPT: why = "it is damaged"; break;
    case SQLITE_CANTOPEN: why = "it cannot be opened"; break;
    case SQLITE_FULL: why = "the disk is full"; break;
    case SQLITE_IOERR:
      why =
          WriteProblem(code) ? "it cannot be written" : "the disk failed to read it (try again; the file may be sound)";
      break;
    default: why = WriteProblem(code) ? "it cannot be written" : "it cannot be read"; break;
  }
  return why + " (" + message + ")";
}

// The one table a profile holds, as this store creates it.
constexpr const char* kPrefsTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// A table's SQL without what does not change its meaning: case, spaces and identifier quotes.
std::string Normalised(std::string_view sql) {
  std::string plain;
  for (const char c : sql) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '`' || c == '[' || c == ']') continue;
    plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return plain;
}

// What SQLite keeps beside the table by itself: the primary key's index and the planner's
// statistics (ANALYZE). Anything else (a trigger, a view, another table) is not ours.
bool OursOrSqlites(const std::string& type, const std::string& name) {
  if (type == "table" && name == "prefs") return true;
  if (type == "index" && name.rfind("sqlite_autoindex_prefs_", 0) == 0) return true;
  return type == "table" && name.rfind("sqlite_stat", 0) == 0;
}

std::string Text(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

std::string Cut(std::string text, std::size_t most = 120) {
  if (text.size() > most) text = text.substr(0, most) + "...";
  return text;
}

// "owned by user 0, mode 0444" for a path that exists.
std::string OwnerAndMode(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
  return "owned by user " + std::to_string(info.st_uid) + ", mode " + mode;
}

}  // namespace

void SqliteStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(std::filesystem::path path, std::chrono::microseconds checkpointBudget)
    : path_(std::move(path)), checkpointBudget_(checkpointBudget) {
  // Two launches at the same instant can each take the file's shared lock and then wait for
  // the other to let go of it; neither would ever run. So a busy file is let go of entirely
  // and tried again after a short random pause, until one of the two holds it; the other
  // keeps trying for at most two seconds, then says the profile is in use.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::minstd_rand pause(static_cast<unsigned>(::getpid()) ^
                         static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  while (true) {
    try {
      Open();
      return;
    } catch (const StoreError& e) {
      Close();
      if (e.kind() != StoreError::Kind::InUse || std::chrono::steady_clock::now() >= giveUp) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + pause() % 40));
  }
}

void SqliteStore::Close() {
  get_.reset();
  set_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.reset();
}

SqliteStore::~SqliteStore() {
  // A scope still open at shutdown never committed: its writes are dropped with it.
  if (db_ && !sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  get_.reset();
  set_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.reset();
}

void SqliteStore::Fail(const std::string& what) const {
  throw StoreError(
      "cannot keep the profile " + Quoted(path_.string()) + ": " + what + " failed (" + sqlite3_errmsg(db_.get()) + ")",
      StoreError::Kind::WriteFailed);
}

SqliteStore::Statement SqliteStore::Prepare(const char* sql) const {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) {
    throw StoreError(
        "cannot open the profile " + Quoted(path_.string()) + ": " + OpenReason(rc, sqlite3_errmsg(db_.get())),
        OpenProblem(rc));
  }
  return statement;
}

void SqliteStore::Open() {
  const std::string shown = Quoted(path_.string());
  auto refuse = [&](const std::string& reason, StoreError::Kind kind = StoreError::Kind::Unusable) -> void {
    throw StoreError("cannot open the profile " + shown + ": " + reason, kind);
  };

  std::error_code ec;
  if (path_.has_parent_path() && !std::filesystem::exists(path_.parent_path(), ec)) {
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system)
      refuse("its folder cannot be created (" + ec.message() +
                 "): make the folder above it writable for this "
                 "user, or choose another place with --profile",
             StoreError::Kind::NoAccess);
    if (ec) refuse("its folder cannot be created (" + ec.message() + ")");
  }
  CheckAccess();
  CheckIsFile(path_);
  // An existing file is never created over: open it read-write only.
  const bool exists = std::filesystem::exists(path_, ec);
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  if (!exists) flags |= SQLITE_OPEN_CREATE;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path_.string().c_str(), &raw, flags, nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) refuse(OpenReason(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)), OpenProblem(rc));
  if (sqlite3_db_readonly(db_.get(), "main") == 1)
    refuse("the file is read-only for this user: make it writable", StoreError::Kind::NoAccess);
  sqlite3_extended_result_codes(db_.get(), 1);
  // A lock that is let go of within a moment is waited for; a longer wait starts over (above).
  sqlite3_busy_timeout(db_.get(), 50);
  // A trigger or view planted in the file would run inside our writes and reads.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

  // The order matters: the exclusive mode is set before the file is first read, so the lock
  // is taken by the check itself and no shared-memory index is ever made; nothing is written
  // (no write-ahead log, no table) until the check has passed and the file is known to be ours.
  auto query = [&](const char* sql, auto&& onRow) {
    Statement statement = Prepare(sql);
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) onRow(statement.get());
    if (rc != SQLITE_DONE) refuse(OpenReason(rc, sqlite3_errmsg(db_.get())), OpenProblem(rc));
  };
  query("PRAGMA locking_mode=EXCLUSIVE", [](sqlite3_stmt*) {});
  std::string problem;
  query("PRAGMA quick_check", [&](sqlite3_stmt* row) {
    const char* line = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string text = line ? line : "";
    if (text != "ok" && problem.empty()) problem = text;
  });
  if (!problem.empty()) refuse("it is damaged (" + problem + ")");
  query("PRAGMA trusted_schema=OFF", [](sqlite3_stmt*) {});
  // Another program's database passes the check; it is refused rather than written into, and
  // so is a profile holding anything beside our table, or a table of another shape (a value
  // column declared TEXT turns every number into text, and the profile would read as new).
  bool hasPrefs = false;
  std::string foreign;
  std::string prefsSql;
  query("SELECT type, name, sql FROM sqlite_schema", [&](sqlite3_stmt* row) {
    const std::string type = Text(row, 0);
    const std::string name = Text(row, 1);
    if (type == "table" && name == "prefs") {
      hasPrefs = true;
      prefsSql = Text(row, 2);
    } else if (!OursOrSqlites(type, name) && foreign.empty()) {
      foreign = type + " " + Quoted(Cut(name, 60));
    }
  });
  if (!foreign.empty())
    refuse(hasPrefs ? "it holds more than the game's table (" + foreign + ")"
                    : "it is not a profile database (it holds " + foreign + ")");
  if (hasPrefs && (Normalised(prefsSql) != Normalised(kPrefsTable) || !PrefsColumnsAreOurs()))
    refuse("it is not a profile database (its prefs table is " + Quoted(Cut(prefsSql)) + ")");

  std::string journal;
  query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) {
    const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    journal = mode ? mode : "";
  });
  if (journal != "wal") refuse("it cannot keep a write-ahead log (journal mode " + journal + ")");
  // FULL syncs the log on every commit. NORMAL would already survive a crash of the game, but a
  // phone that runs out of battery could then lose the last pay-out; writes are a handful per
  // screen, so the sync costs nothing the player notices.
  query("PRAGMA synchronous=FULL", [](sqlite3_stmt*) {});
  if (!hasPrefs) query(kPrefsTable, [](sqlite3_stmt*) {});

  get_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
  set_ = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteAll_ = Prepare("DELETE FROM prefs");
}

bool SqliteStore::PrefsColumnsAreOurs() const {
  // The columns as SQLite itself reads them, declared types compared exactly: a quoted word
  // is a type name to SQLite (value "NOT NULL" has numeric affinity and turns a text of digits
  // into a number), however the table's SQL reads to a person.
  struct Column {
    const char* name;
    const char* type;
    int notNull, primaryKey;
  };
  constexpr Column kOurs[] = {{"key", "TEXT", 1, 1}, {"value", "", 1, 0}};
  Statement columns = Prepare("PRAGMA table_info(prefs)");
  std::size_t seen = 0;
  int rc;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    if (seen >= std::size(kOurs)) return false;
    const Column& ours = kOurs[seen++];
    if (Text(columns.get(), 1) != ours.name || Text(columns.get(), 2) != ours.type ||
        sqlite3_column_int(columns.get(), 3) != ours.notNull || sqlite3_column_int(columns.get(), 5) != ours.primaryKey)
      return false;
  }
  return rc == SQLITE_DONE && seen == std::size(kOurs);
}

void SqliteStore::CheckIsFile(const std::filesystem::path& path) {
  const std::string shown = Quoted(path.string());
  std::error_code ec;
  const auto link = std::filesystem::symlink_status(path, ec);
  if (!std::filesystem::exists(link)) return;  // a new file, in a folder that exists by now
  const auto target = std::filesystem::status(path, ec);
  if (std::filesystem::is_symlink(link) && !std::filesystem::exists(target))
    throw StoreError("cannot open the profile " + shown +
                         ": it is a link to nothing (a new profile is not made where a link points); "
                         "remove the link or choose another place with --profile",
                     StoreError::Kind::NotAFile);
  if (!std::filesystem::is_regular_file(target))
    throw StoreError("cannot open the profile " + shown +
                         ": it is not a regular file (a folder, a device or a pipe); "
                         "choose another place with --profile",
                     StoreError::Kind::NotAFile);
}

void SqliteStore::CheckAccess() const {
  const std::string shown = Quoted(path_.string());
  auto refuse = [&](const std::string& reason) {
    throw StoreError("cannot open the profile " + shown + ": " + reason, StoreError::Kind::NoAccess);
  };
  const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  // The log lives beside the file, so the folder must take new files too.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    const int why = errno;
    if (why == EROFS)
      refuse("its folder " + Quoted(folder.string()) +
             " is on a read-only file system: choose another place "
             "with --profile");
    if (why == EACCES)
      refuse("its folder " + Quoted(folder.string()) + " is read-only for this user (" + OwnerAndMode(folder) +
             "): make the folder writable for this user, or choose another place with --profile");
  }
  for (const char* suffix : {"", "-wal"}) {
    std::filesystem::path file = path_;
    file += suffix;
    if (!std::filesystem::exists(file, ec)) continue;
    const std::string which = *suffix ? "its log " + Quoted(file.string()) : std::string("the file");
    if (::access(file.c_str(), R_OK) != 0 && errno == EACCES)
      refuse(which + " cannot be read by this user (" + OwnerAndMode(file) +
             "): make it readable and writable for this user (chmod u+rw, or chown it to this user)");
    if (::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
      refuse(which + " is read-only for this user (" + OwnerAndMode(file) +
             "): make it writable for this user (chmod u+w, or chown it to this user)");
  }
}

void SqliteStore::Checkpoint() {
  const auto started = std::chrono::steady_clock::now();
  // Passive: folds what it can without waiting; nothing else reads the file while we hold it.
  // A checkpoint that fails leaves the log as it is, still whole, so it is only tried again.
  sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  lastCheckpoint_ = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  checkpointDue_ = false;
}

void SqliteStore::CatchUpAtScreenChange() {
  if (checkpointDue_ && depth_ == 0) Checkpoint();
}

bool SqliteStore::Find(sqlite3_stmt* statement, std::string_view key) const {
  BindText(statement, 1, key);
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail("reading " + Quoted(key));
}

std::optional<std::int32_t> SqliteStore::GetInt(std::string_view key) const {
  ResetOnExit reset(get_.get());
  if (!Find(get_.get(), key) || sqlite3_column_type(get_.get(), 0) != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 value = sqlite3_column_int64(get_.get(), 0);
  // Only this store writes the file, so a wider number is someone else's and not ours to read.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::string> SqliteStore::GetString(std::string_view key) const {
  ResetOnExit reset(get_.get());
  if (!Find(get_.get(), key) || sqlite3_column_type(get_.get(), 0) != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_.get(), 0));
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(get_.get(), 0)));
}

std::vector<StoredEntry> SqliteStore::Entries() const {
  std::vector<StoredEntry> all;
  Statement statement = Prepare("SELECT key, value FROM prefs ORDER BY key");
  while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    StoredEntry entry{key ? key : "", std::int32_t{0}};
    // Read back exactly as GetInt and GetString would: anything else is not ours and not listed.
    if (auto number = GetInt(entry.key))
      entry.value = *number;
    else if (auto text = GetString(entry.key))
      entry.value = std::move(*text);
    else
      continue;
    all.push_back(std::move(entry));
  }
  return all;
}

bool SqliteStore::HasKey(std::string_view key) const {
  ResetOnExit reset(get_.get());
  return Find(get_.get(), key);
}

void SqliteStore::RunWrite(sqlite3_stmt* statement, const char* what, std::string_view key) {
  ResetOnExit reset(statement);
  for (int attempt = 0; attempt < 2; ++attempt) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    // SQLite may have dropped the open group with the failed write; trying again would land
    // the write outside it, so the group is reported lost instead.
    if (depth_ > 0 && sqlite3_get_autocommit(db_.get())) break;
    if (attempt == 0) sqlite3_reset(statement);
  }
  Fail(key.empty() ? std::string(what) : std::string(what) + " " + Quoted(key));
}

void SqliteStore::Exec(const char* sql, const char* what) {
  Statement statement = Prepare(sql);
  RunWrite(statement.get(), what, {});
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  BindText(set_.get(), 1, key);
  sqlite3_bind_int64(set_.get(), 2, value);
  RunWrite(set_.get(), "setting", key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  BindText(set_.get(), 1, key);
  BindText(set_.get(), 2, value);
  RunWrite(set_.get(), "setting", key);
}

void SqliteStore::DeleteKey(std::string_view key) {
  BindText(delete_.get(), 1, key);
  RunWrite(delete_.get(), "deleting", key);
}

void SqliteStore::DeleteAll() { RunWrite(deleteAll_.get(), "erasing every key", {}); }

void SqliteStore::BeginTransaction() {
  if (depth_ == 0) {
    // IMMEDIATE: the group holds the write lock from its start, so its commit cannot meet a busy file.
    Exec("BEGIN IMMEDIATE", "starting a group of writes");
  } else {
    Exec(("SAVEPOINT group" + std::to_string(depth_)).c_str(), "starting a group of writes");
  }
  ++depth_;
}

void SqliteStore::CommitTransaction() {
  if (depth_ == 0) return;
  if (sqlite3_get_autocommit(db_.get())) {
    // A failed write took the group with it; the caller's rollback closes the scope.
    throw StoreError(
        "cannot keep the profile " + Quoted(path_.string()) + ": a group of writes was lost after a failed write",
        StoreError::Kind::WriteFailed);
  }
  if (depth_ > 1) {
    Exec(("RELEASE group" + std::to_string(depth_ - 1)).c_str(), "closing a group of writes");
    --depth_;
    return;
  }
  try {
    Exec("COMMIT", "committing a group of writes");
  } catch (const StoreError&) {
    // Not a half group: nothing of it lands. The scope stays open for the caller's rollback.
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  depth_ = 0;
  // A group ends a first run, a mission or a purchase: fold it into the file now, unless the
  // last fold took longer than a frame can spare and no earlier group is still waiting.
  if (lastCheckpoint_ > checkpointBudget_ && !checkpointDue_)
    checkpointDue_ = true;
  else
    Checkpoint();
}

void SqliteStore::RollbackTransaction() {
  if (depth_ == 0) return;
  --depth_;
  if (sqlite3_get_autocommit(db_.get())) {
    // The group is already gone (a failed write or commit dropped it).
    depth_ = 0;
    return;
  }
  if (depth_ == 0) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  const std::string name = "group" + std::to_string(depth_);
  sqlite3_exec(db_.get(), ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
}

}  // namespace engine
