#pragma once
// A store that passes everything to a real one and does something drastic just before its
// n-th change (a write, an erase or a commit): throw as a full disk would, or die.

#include <functional>
#include <memory>

#include "platform/engine/KeyValueStore.h"

class FaultyStore final : public engine::KeyValueStore {
 public:
  FaultyStore(engine::KeyValueStore& inner, int failAtChange, std::function<void()> fail)
      : inner_(inner), failAt_(failAtChange), fail_(std::move(fail)) {}

  int changes() const { return changes_; }

  std::optional<std::int32_t> GetInt(std::string_view key) const override { return inner_.GetInt(key); }
  std::optional<std::string> GetString(std::string_view key) const override { return inner_.GetString(key); }
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  void SetInt(std::string_view key, std::int32_t value) override {
    Change();
    inner_.SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    Change();
    inner_.SetString(key, value);
  }
  void DeleteKey(std::string_view key) override {
    Change();
    inner_.DeleteKey(key);
  }
  void DeleteAll() override {
    Change();
    inner_.DeleteAll();
  }
  void BeginTransaction() override { inner_.BeginTransaction(); }
  void CommitTransaction() override {
    Change();
    inner_.CommitTransaction();
  }
  void RollbackTransaction() override { inner_.RollbackTransaction(); }

 private:
  void Change() {
    if (++changes_ == failAt_) fail_();
  }

  engine::KeyValueStore& inner_;
  int failAt_;
  std::function<void()> fail_;
  int changes_ = 0;
};
