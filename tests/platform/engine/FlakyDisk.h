/*
 * Wraps SQLite's default file layer and passes calls on to it, except that a raised flag turns the
 * next read or lock into an I/O error. The constructor registers the wrapper as the default, and
 * the destructor gives that place back. Each opened file is a small header followed by the real
 * file, and the header leads the calls back to the flags. Open databases after construction and
 * close them before destruction, because their files point into this object.
 */
#pragma once
// A disk that fails the next read or lock it is told to, once: SQLite's own file layer with
// one call cut in, installed as the default for the test's lifetime.

#include <sqlite3.h>

namespace engine_test {

class FlakyDisk {
 public:
  FlakyDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "flaky";
    // SQLite allocates this many bytes per file. With 8-byte pointers the header takes 16, and the
    // real layer's own size is added behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FlakyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite holds the address of vfs_, and pAppData points back here, so a copy would refer to the
  // wrong object.
  FlakyDisk(const FlakyDisk&) = delete;
  FlakyDisk& operator=(const FlakyDisk&) = delete;

  bool failNextRead = false;
  bool failNextLock = false;

 private:
  // Our file, with the real layer's file right behind it.
  struct File {
    sqlite3_file base;
    FlakyDisk* disk;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Of(f).real(); }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* disk = static_cast<FlakyDisk*>(vfs->pAppData);
    File& file = Of(f);
    // A null table tells SQLite there is nothing to close if the open fails.
    file.base.pMethods = nullptr;
    file.disk = disk;
    // The real layer gets its own vfs, since pAppData in ours has been replaced.
    const int rc = disk->real_->xOpen(disk->real_, name, file.real(), flags, outFlags);
    if (file.real()->pMethods) {
      // All version 1 entries are replaced below. A copied entry left in use would take our header
      // for the real file.
      disk->methods_ = *file.real()->pMethods;
      disk->methods_.xClose = &Close;
      disk->methods_.xRead = &Read;
      disk->methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xWrite(Real(f), b, n, at);
      };
      disk->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
        return Real(f)->pMethods->xTruncate(Real(f), n);
      };
      disk->methods_.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
      disk->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
        return Real(f)->pMethods->xFileSize(Real(f), n);
      };
      disk->methods_.xLock = &Lock;
      disk->methods_.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
      disk->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
      };
      disk->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      };
      disk->methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
      disk->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
      };
      // No shared memory (the store locks exclusively) and no memory mapping through us.
      disk->methods_.iVersion = 1;
      file.base.pMethods = &disk->methods_;
    }
    return rc;
  }
  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* buffer, int n, sqlite3_int64 at) {
    if (Of(f).disk->failNextRead) {
      // Cleared before returning, so a retry reaches the disk.
      Of(f).disk->failNextRead = false;
      return SQLITE_IOERR_READ;
    }
    return Real(f)->pMethods->xRead(Real(f), buffer, n, at);
  }
  static int Lock(sqlite3_file* f, int level) {
    if (Of(f).disk->failNextLock) {
      Of(f).disk->failNextLock = false;
      return SQLITE_IOERR_LOCK;
    }
    return Real(f)->pMethods->xLock(Real(f), level);
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
};

}  // namespace engine_test
