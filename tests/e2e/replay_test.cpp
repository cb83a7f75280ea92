/*
 * Plays one scripted session in the headless game while recording it, then feeds the recording
 * back as the script of a second run and requires both to agree. Each run writes a stats CSV,
 * which is cut down to the outcome columns and compared as text, row by row. The recording is read
 * only after the first run has returned, and it carries the seed to the second.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/game_run.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

// The columns a replay must repeat exactly, frame for frame.
const std::vector<std::string> kOutcome = {"active_bodies", "sleeping_bodies",
                                           "pieces_live",   "combined_vertices",
                                           "blocks_intact", "blocks_shattered"};

std::vector<std::string> Outcome(const std::filesystem::path& csv) {
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names;
  std::stringstream hs(line);
  for (std::string n; std::getline(hs, n, ',');) names.push_back(n);
  std::vector<std::string> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream ls(line);
    for (std::string c; std::getline(ls, c, ',');) cells.push_back(c);
    std::string row;
    for (size_t i = 0; i < names.size() && i < cells.size(); ++i)
      for (const auto& want : kOutcome)
        if (names[i] == want) row += cells[i] + ",";
    rows.push_back(row);
  }
  return rows;
}

TEST(Replay, ARecordedSessionPlaysBackToTheSameOutcome) {
  test::TempDir dir;
  auto recording = dir.path() / "session.script";
  auto first = dir.path() / "first.csv", second = dir.path() / "second.csv";
  // A player's session: a weapon chosen on the strip, a shot, slow motion,
  // another weapon and an aimed throw, all through the pointer and keys.
  const std::string play =
      "10 tap ui:Bomb\n40 tap 640 300\n45 key T\n150 key T\n160 key T\n170 tap ui:Meteor\n"
      "200 drag 500 420 620 300 8\n";
  std::filesystem::create_directories(dir.path() / "a");
  ASSERT_EQ(test::RunGame(dir.path() / "a", play, 320, "--headless",
                          {"--record", recording.string(), "--stats", first.string()}),
            0);
  std::string text;
  {
    std::ifstream in(recording);
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  EXPECT_NE(text.find("# seed "), std::string::npos);
  EXPECT_NE(text.find("45 key T"), std::string::npos);
  // The script's drag is recorded as pointer events, starting with this press at its first point.
  EXPECT_NE(text.find("200 press 500 420"), std::string::npos);

  // Played back in a fresh config directory with the recorded seed.
  std::filesystem::create_directories(dir.path() / "b");
  ASSERT_EQ(test::RunGame(dir.path() / "b", text, 320, "--headless", {"--stats", second.string()}),
            0);
  auto a = Outcome(first), b = Outcome(second);
  // One row per frame. Stopping here on a mismatch also keeps back() and front() below off an
  // empty vector.
  ASSERT_EQ(a.size(), 320u);
  EXPECT_NE(a.back(), a.front()) << "the session changed the city";
  ASSERT_EQ(a.size(), b.size());
  for (size_t f = 0; f < a.size(); ++f) ASSERT_EQ(a[f], b[f]) << "frame " << f;
}

}  // namespace
}  // namespace rubble
