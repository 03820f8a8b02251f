#pragma once
// Passes everything to the store it wraps, but refuses to keep one key once armed, or the
// Nth write of all (commits counted), as a full disk would: for checking that writes which
// belong together land together, and that any failed write ends the game cleanly.

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace testing_support {

class FailingWriteStore final : public engine::KeyValueStore {
 public:
  FailingWriteStore(std::unique_ptr<engine::KeyValueStore> inner, std::string failingKey)
      : inner_(std::move(inner)), failingKey_(std::move(failingKey)) {}

  // The `failAt`-th write fails (0: none); every write is counted into `*count`.
  struct Nth {
    int failAt = 0;
    int* count = nullptr;
  };
  FailingWriteStore(std::unique_ptr<engine::KeyValueStore> inner, Nth nth) : inner_(std::move(inner)), nth_(nth) {}

  bool armed = false;

  std::optional<std::int32_t> GetInt(std::string_view key) const override { return inner_->GetInt(key); }
  std::optional<std::string> GetString(std::string_view key) const override { return inner_->GetString(key); }
  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  void SetInt(std::string_view key, std::int32_t value) override {
    Check(key);
    inner_->SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    Check(key);
    inner_->SetString(key, value);
  }
  void DeleteKey(std::string_view key) override {
    Check(key);
    inner_->DeleteKey(key);
  }
  void DeleteAll() override {
    Check("every key");
    inner_->DeleteAll();
  }
  void BeginTransaction() override { inner_->BeginTransaction(); }
  void CommitTransaction() override {
    Check("a group of writes");
    inner_->CommitTransaction();
  }
  void RollbackTransaction() override { inner_->RollbackTransaction(); }
  void CatchUpAtScreenChange() override { inner_->CatchUpAtScreenChange(); }

 private:
  void Check(std::string_view key) {
    const int written = ++written_;
    if (nth_.count) *nth_.count = written;
    if ((armed && !failingKey_.empty() && key == failingKey_) || (nth_.failAt > 0 && written == nth_.failAt))
      throw engine::StoreError("cannot keep the profile: " + std::string(key) + " failed (disk full)",
                               engine::StoreError::Kind::WriteFailed);
  }

  std::unique_ptr<engine::KeyValueStore> inner_;
  std::string failingKey_;
  Nth nth_;
  int written_ = 0;
};

// Wraps the engine's own store so that writes of `key` fail once the returned store is armed.
inline FailingWriteStore& FailWritesOf(engine::Engine& engine, std::string key) {
  auto wrapper = std::make_unique<FailingWriteStore>(engine.SetStore(nullptr), std::move(key));
  FailingWriteStore& failing = *wrapper;
  engine.SetStore(std::move(wrapper));
  return failing;
}

}  // namespace testing_support
