/*
 * Builds each directory's name from the process id and a counter, so concurrent processes and
 * fixtures do not collide.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <atomic>

namespace rubble::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  _path = std::filesystem::temp_directory_path() /
          ("rubble-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(_path);
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  // With an error_code a failed removal is not thrown out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

}  // namespace rubble::test
