#include "content/sounds/sound_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/sounds/sound_library.h"
#include "platform/audio.h"

namespace rubble {
namespace {

// Every sound of the game, alone at full volume, as the speakers get it:
// audible, under the limiter's ceiling, never a sample at full scale.
TEST(SoundLevelsTest, EverySoundReachesTheSpeakersAudibleAndUnderFullScale) {
  std::vector<SoundLevel> levels = MeasureSoundLevels();
  ASSERT_EQ(levels.size(), SoundLibrary::Names().size());
  for (const SoundLevel& l : levels) {
    EXPECT_EQ(l.fullScale, 0) << l.name;
    EXPECT_LE(l.peak, PeakLimiter::Ceiling + 1e-6f) << l.name;
    EXPECT_GT(l.rms, 0.02) << l.name << " is too quiet to hear";
    EXPECT_EQ(l.loop, SoundLibrary::IsLoop(l.name)) << l.name;
    // A one-shot plays to its end; a loop is heard for a few turns.
    if (l.loop) {
      EXPECT_GE(l.seconds, 3.0f) << l.name;
    } else {
      EXPECT_FLOAT_EQ(l.seconds, SoundLibrary::Get(l.name)->length()) << l.name;
    }
  }
}

TEST(SoundLevelsTest, TheTableHasAHeaderAndOneLinePerSound) {
  std::vector<SoundLevel> levels = {{"Boom", false, 1.5f, 0.85f, 0.1, 0},
                                    {"Hum", true, 3, 0.5f, 0.2, 7}};
  std::string table = SoundLevelsTable(levels);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3);
  EXPECT_NE(table.find("peak"), std::string::npos);
  EXPECT_NE(table.find("Boom                  one-shot    1.50  0.8500  0.1000  0\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("Hum                   loop        3.00  0.5000  0.2000  7\n"),
            std::string::npos)
      << table;
}

}  // namespace
}  // namespace rubble
