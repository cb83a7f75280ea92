#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/log.h"
#include "platform/preferences.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

// Two copies of the game on one config directory save over each other while
// a third reads the file: every read must find one copy's whole file.
TEST(TwoCopies, SavingOnOneDirectoryNeverLeavesAnEmptyOrPartialFile) {
  test::TempDir dir;
  std::atomic<bool> done{false};
  std::atomic<int> savesFailed{0};
  auto writer = [&](const std::string& name) {
    PreferenceStore store(dir.path());
    for (int i = 0; i < 300; ++i) {
      store.SetString("Copy", name);
      store.SetInt("Save", i);
      store.SetString("Padding", std::string(static_cast<size_t>(100 + i * 7 % 3000), 'p'));
      if (!store.Save()) ++savesFailed;
    }
  };
  int reads = 0, bad = 0;
  auto old = Log::SetSink([](LogLevel, std::string_view) {});
  std::thread a(writer, "a"), b(writer, "b");
  std::thread reader([&] {
    while (!done) {
      std::ifstream in(dir.path() / "preferences.json");
      if (!in) continue;  // before the first save
      std::string text((std::istreambuf_iterator<char>(in)), {});
      ++reads;
      // A whole file ends its entries list and its object.
      if (text.size() < 10 || text.compare(text.size() - 3, 3, "]\n}") != 0 ||
          text.find("\"Padding\"") == std::string::npos)
        ++bad;
    }
  });
  a.join();
  b.join();
  done = true;
  reader.join();
  Log::SetSink(old);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
  EXPECT_EQ(savesFailed, 0);
  PreferenceStore last(dir.path());
  EXPECT_EQ(last.GetInt("Save"), 299);
}

}  // namespace
}  // namespace rubble
