/*
 * Reads small files whole under a size cap and replaces files through a temporary one. Reads hand
 * back text only with FileRead::Ok; writes return false and give the reason through an optional
 * string. A write first settles what the target is, and after a failed step the later ones are
 * skipped, leaving only cleanup.
 */
#include "platform/preferences/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace rubble {
namespace {
std::string Reason() {
  return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes, std::string* error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than offered: if 4 of 10 go through, the next call starts at
    // offset 4 with 6 left.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (error) *error = n < 0 ? Reason() : "nothing was written";
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Devices and pipes take the bytes where they are; only files are replaced.
bool WriteInPlace(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (error) *error = Reason();
    return false;
  }
  bool ok = WriteAll(fd, bytes, error);
  // Close can report a delayed write error; an earlier message from WriteAll is not overwritten.
  if (::close(fd) != 0 && ok) {
    if (error) *error = Reason();
    ok = false;
  }
  return ok;
}

void SyncDirectory(const std::filesystem::path& dir) {
  // A bare file name has an empty parent path, which means the working directory.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

FileRead ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out) {
  out.clear();
  // O_NONBLOCK keeps open from waiting for a writer on a pipe before fstat can refuse it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
  struct stat st {};
  FileRead result = FileRead::Ok;
  if (::fstat(fd, &st) != 0) {
    result = FileRead::Failed;
  } else if (!S_ISREG(st.st_mode)) {
    result = FileRead::NotAFile;  // a directory, device or pipe: never read (it could block)
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    result = FileRead::TooLarge;
  } else {
    char buffer[16384];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = FileRead::Failed;
        break;
      }
      if (n == 0) break;
      // With maxBytes 20000, reads of 16384 and then 4000 bytes would make 20384, so the second is
      // not appended.
      if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
        result = FileRead::TooLarge;  // it grew while being read
        break;
      }
      out.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (result != FileRead::Ok) out.clear();
  return result;
}

FileRead ReadFirstLine(const std::filesystem::path& path, std::size_t maxBytes, std::string& out) {
  // The cap covers the whole file, so a short first line in an oversized file still gives
  // TooLarge.
  FileRead r = ReadSmallFile(path, maxBytes, out);
  if (r != FileRead::Ok) return r;
  if (auto nl = out.find('\n'); nl != std::string::npos) out.resize(nl);
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return r;
}

std::string TemporaryFilePrefix(const std::filesystem::path& path) {
  return path.filename().string() + ".tmp-";
}

bool WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes,
                         std::string* error, unsigned permissions) {
  std::error_code ec;
  std::filesystem::path path = requested;
  // Rename would replace the link itself, so its target is resolved first.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
    auto target = std::filesystem::canonical(path, ec);
    if (!ec) path = target;
  }
  auto status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return WriteInPlace(path, bytes, error);

  std::filesystem::path dir = path.parent_path();
  // Rename cannot cross file systems, hence the same directory; mkstemp overwrites the X's, so
  // temp then holds the real name.
  std::string temp = (dir / TemporaryFilePrefix(path)).string() + "XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    if (error) *error = Reason();
    return false;
  }
  bool ok = true;
  if (permissions != 0600 && ::fchmod(fd, static_cast<mode_t>(permissions)) != 0) {
    if (error) *error = Reason();
    ok = false;
  }
  ok = ok && WriteAll(fd, bytes, error);
  // The data must reach the device before the rename, or a crash could leave the target name on
  // incomplete contents.
  if (ok && ::fsync(fd) != 0) {
    if (error) *error = Reason();
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    if (error) *error = Reason();
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = Reason();
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectory(dir);
  return true;
}

}  // namespace rubble
