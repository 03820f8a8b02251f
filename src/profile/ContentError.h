#pragma once
// An authored file that cannot be used as it stands. The message names the file, the field
// and what is wrong with it, so the author can find it without a debugger.

#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string field, std::string problem)
      : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem),
        file_(std::move(file)),
        field_(std::move(field)),
        problem_(std::move(problem)) {}

  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }  // empty when the whole file is at fault
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  std::string field_;
  std::string problem_;
};
