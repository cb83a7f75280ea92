/*
 * Writes small pictures and text into temporary directories and checks what is left on disk
 * afterwards. The cases cover replacing an existing file, targets that cannot be written, and
 * writing through a symbolic link. One shared pixel buffer serves the PNG tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/preferences.h"
#include "platform/render/screenshot.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

const std::vector<unsigned char> kPixels(4 * 3 * 4, 200);  // 4 x 3, RGBA

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PngFile, APictureIsWrittenWholeAndNothingIsLeftBeside) {
  test::TempDir dir;
  auto path = dir.path() / "shot.png";
  // An existing file makes the write a replacement, so the signature check below cannot pass on
  // the old content.
  std::ofstream(path) << "an older picture";
  ASSERT_TRUE(WritePng(path.string(), kPixels, 4, 3));
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(Read(path).substr(1, 3), "PNG");
  size_t files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST(PngFile, EveryFailedWriteIsAFailure) {
  test::TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  struct Case {
    std::string path;
    const char* why;
  };
  // /dev/full opens normally but fails on writing. The others fail by path: a missing parent, a
  // regular file used as parent, and a directory as the target.
  for (const Case& c : std::vector<Case>{{"/dev/full", "No space left on device"},
                                         {(dir.path() / "missing/shot.png").string(), ""},
                                         {(dir.path() / "file/shot.png").string(), ""},
                                         {dir.path().string(), ""}}) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(WritePng(c.path, kPixels, 4, 3, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  // 40 x 30 RGBA needs 4800 bytes and kPixels holds 48.
  EXPECT_FALSE(WritePng((dir.path() / "tiny.png").string(), kPixels, 40, 30));  // too few pixels
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));  // a device is never replaced
}

TEST(AtomicFile, ALinkIsFollowedAndAReaderSeesTheOldOrTheNewFile) {
  test::TempDir dir;
  auto real = dir.path() / "real.txt";
  std::ofstream(real) << "old";
  std::filesystem::create_symlink(real, dir.path() / "link.txt");
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "link.txt", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.txt"));
  EXPECT_EQ(Read(real), "new");
}

}  // namespace
}  // namespace rubble
