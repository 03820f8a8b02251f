#pragma once
// A component that writes every hook it receives into a shared journal, so tests can check
// the lifecycle order.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"

namespace testing_support {

class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTriggerEnter(const engine::TriggerContact&) override { Note("OnTriggerEnter"); }

 private:
  void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string name_;
};

}  // namespace testing_support
