#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/game_run.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "support/temp_dir.h"

namespace rubble::test {

// Runs the real game headless with a script and reads back its stats rows.
class ScriptedRun : public ::testing::Test {
 protected:
  struct Row {
    std::map<std::string, double> v;
    double operator[](const std::string& k) const { return v.at(k); }
    // Awake bodies besides the traffic's cars, which drive awake all along.
    double awakeBesidesTraffic() const { return v.at("active_bodies") - v.at("cars_live"); }
  };

  int Run(const std::string& script, int frames, std::vector<std::string> extra = {}) {
    Statics::ResetAll();  // each run counts from zero, as a fresh start of the game does
    statsPath = dir.path() / "stats.csv";
    extra.insert(extra.end(), {"--seed", "7", "--stats", statsPath.string()});
    return test::RunGame(dir.path(), script, frames, "--headless", extra);
  }

  // Selects `weapon` at frame 10 and taps `tap` (a script point) at frame 20;
  // wrap in ASSERT_NO_FATAL_FAILURE before reading the rows.
  void Fire(const std::string& weapon, const std::string& tap, int frames,
            std::vector<std::string> extra = {}) {
    ASSERT_EQ(Run("10 select " + weapon + "\n20 tap " + tap + "\n", frames, std::move(extra)), 0);
  }

  std::vector<Row> Rows() {
    std::ifstream in(statsPath);
    std::string header, line;
    std::getline(in, header);
    std::vector<std::string> names;
    std::stringstream hs(header);
    for (std::string n; std::getline(hs, n, ',');) names.push_back(n);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
      Row r;
      std::stringstream ls(line);
      std::string cell;
      for (size_t i = 0; std::getline(ls, cell, ','); ++i) r.v[names.at(i)] = std::stod(cell);
      rows.push_back(r);
    }
    return rows;
  }

  int StoredInt(const std::string& key) { return PreferenceStore(dir.path()).GetInt(key, -1); }

  test::TempDir dir;
  std::filesystem::path statsPath;
};

}  // namespace rubble::test
