/*
 * Keeps named texts as files and replaces each one whole: new bytes go to a hidden temporary file,
 * are flushed, and are then renamed over the old file, so a reader finds either the old text or
 * the new. LibraryFolder joins a name to its folder and leaves reading to readWhole and writing to
 * writeDurably, which rest on the system-call helpers above them. Failures come back as values,
 * worded from errno or an error_code. A crash can leave a temporary file behind, and
 * removeLeftovers finds it by its name alone.
 */
#include "library_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "file_names.h"

namespace curiotheque {
namespace {

namespace fs = std::filesystem;

// temporaryFor and isTemporaryName share this suffix; if they differed, leftovers would stay in
// the folder.
constexpr std::string_view kTemporarySuffix = ".tmp";

// Hidden, so no valid name ever matches it.
fs::path temporaryFor(const fs::path& target) {
  // Staying in the target's folder keeps both names on one file system, which rename needs.
  // "a.json" gives ".a.json.tmp".
  return target.parent_path() / ("." + target.filename().string() + std::string(kTemporarySuffix));
}

bool isTemporaryName(std::string_view name) {
  return name.starts_with('.') && name.ends_with(kTemporarySuffix);
}

// Reads errno, so it must run before any other call that may set it, cleanup included.
std::string systemError(std::string_view what, const fs::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&&) = delete;
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  ~FileDescriptor() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  [[nodiscard]] int get() const { return descriptor_; }
  // Closing can report a failed write-back, so it is checked rather than left to the destructor.
  bool close() {
    const int closed = ::close(descriptor_);
    // Keeps the destructor from closing the same number again, which another open may have
    // received by then.
    descriptor_ = -1;
    return closed == 0;
  }

 private:
  int descriptor_;
};

// One write may take only part of the bytes, so the loop drops what was taken and goes on: if 4 of
// 10 bytes go out, 6 remain. A call interrupted by a signal is repeated.
bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::optional<std::string> writeTemporary(const fs::path& temporary, std::string_view bytes) {
  FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (file.get() < 0) {
    return systemError("cannot create", temporary);
  }
  if (!writeAll(file.get(), bytes)) {
    return systemError("cannot write", temporary);
  }
  // Must come before the rename in writeDurably; otherwise a crash could leave the target's name
  // on bytes that never reached the disk.
  if (::fsync(file.get()) != 0) {
    return systemError("cannot flush", temporary);
  }
  if (!file.close()) {
    return systemError("cannot close", temporary);
  }
  return std::nullopt;
}

// Renaming or removing changes the folder's entries, not the file's data, so the folder needs an
// fsync of its own.
std::optional<std::string> flushFolder(const fs::path& folder) {
  const FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0 || ::fsync(directory.get()) != 0) {
    return systemError("cannot flush the folder", folder);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> writeDurably(const fs::path& target, std::string_view bytes) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) {
    return "cannot create " + target.parent_path().string() + ": " + error.message();
  }
  const fs::path temporary = temporaryFor(target);
  if (auto failure = writeTemporary(temporary, bytes)) {
    fs::remove(temporary, error);
    return failure;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    std::string failure = systemError("cannot replace", target);
    fs::remove(temporary, error);
    return failure;
  }
  return flushFolder(target.parent_path());
}

FileRead readWhole(const fs::path& file) {
  // Opening at the end lets tellg give the size.
  std::ifstream input(file, std::ios::binary | std::ios::ate);
  if (!input) {
    std::error_code error;
    const bool exists = fs::exists(file, error);
    // Only a file known to be absent is kMissing. When the check itself fails the outcome is
    // kFailed, so an unreadable file is not mistaken for one never written.
    return {.outcome = exists || error ? ReadOutcome::kFailed : ReadOutcome::kMissing,
            .bytes = exists ? "cannot open " + file.string() : ""};
  }
  // One read of the whole size: a library of 20 MB read byte by byte took a tenth of a second.
  const std::streamoff size = input.tellg();
  std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  input.seekg(0);
  // For an empty file this reads 0 bytes and succeeds, giving kRead with empty bytes.
  if (size < 0 || !input.read(bytes.data(), size)) {
    return {.outcome = ReadOutcome::kFailed, .bytes = "cannot read " + file.string()};
  }
  return {.outcome = ReadOutcome::kRead, .bytes = std::move(bytes)};
}

FileRead LibraryFolder::read(std::string_view name) const { return readWhole(folder_ / name); }

std::optional<std::string> LibraryFolder::write(std::string_view name,
                                                std::string_view bytes) const {
  return writeDurably(folder_ / name, bytes);
}

std::optional<std::string> LibraryFolder::remove(std::string_view name) const {
  std::error_code error;
  // False means either a missing file or a failure; only `error` tells them apart.
  if (!fs::remove(folder_ / name, error)) {
    return error ? std::optional<std::string>("cannot remove " + (folder_ / name).string() + ": " +
                                              error.message())
                 : std::nullopt;
  }
  return flushFolder(folder_);
}

std::vector<std::string> LibraryFolder::list(std::string_view prefix) const {
  std::vector<std::string> names;
  std::error_code error;
  // With `error` passed, a folder that cannot be opened gives no entries instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
    std::string name = entry.path().filename().string();
    if (isLibraryFileName(name) && name.starts_with(prefix) && entry.is_regular_file(error)) {
      names.push_back(std::move(name));
    }
  }
  std::ranges::sort(names);
  return names;
}

std::optional<std::uintmax_t> LibraryFolder::sizeOf(std::string_view name) const {
  std::error_code error;
  const std::uintmax_t bytes = fs::file_size(folder_ / name, error);
  return error ? std::nullopt : std::optional(bytes);
}

std::optional<std::uintmax_t> LibraryFolder::freeBytes() const {
  std::error_code error;
  // Before the first write the folder does not exist; its nearest existing parent is on the disk.
  fs::path existing = folder_;
  // Climbs a parent at a time and stops at the root, which has no relative path. With only /data
  // present, /data/library ends at /data.
  while (!fs::exists(existing, error) && existing.has_relative_path()) {
    existing = existing.parent_path();
  }
  const fs::space_info space = fs::space(existing, error);
  return error ? std::nullopt : std::optional(space.available);
}

void LibraryFolder::removeLeftovers() const {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
    if (isTemporaryName(entry.path().filename().string())) {
      fs::remove(entry.path(), error);
    }
  }
}

}  // namespace curiotheque
