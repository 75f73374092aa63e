/*
 * Gives each test a new folder under the system's temporary directory, removes it with the object,
 * and reads back what the test left there.
 */
#include "scratch_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace curiotheque::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "library-files-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so `pattern` must be a modifiable copy and holds
  // the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a scratch folder");
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // Passing an error code keeps a failed removal from throwing out of the destructor.
  std::error_code error;
  fs::remove_all(path_, error);
}

std::vector<std::string> ScratchFolder::contents() const {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_)) {
    const std::string name = fs::relative(entry.path(), path_).string();
    found.push_back(entry.is_regular_file() ? name + " = " + fileText(entry.path()) : name + "/");
  }
  // Directory order is unspecified; sorting makes two snapshots comparable.
  std::ranges::sort(found);
  return found;
}

std::string fileText(const fs::path& file) {
  std::ifstream input(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

}  // namespace curiotheque::testing
