// A fresh folder for one test, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace curiotheque::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ScratchFolder(ScratchFolder&&) = delete;
  ScratchFolder& operator=(ScratchFolder&&) = delete;
  ~ScratchFolder();

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // Every file and folder inside, relative and sorted, with each file's bytes after its name.
  [[nodiscard]] std::vector<std::string> contents() const;

 private:
  std::filesystem::path path_;
};

std::string fileText(const std::filesystem::path& file);

}  // namespace curiotheque::testing
