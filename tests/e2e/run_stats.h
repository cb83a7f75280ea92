/*
 * Reads a stats CSV into one name-to-number map per line, taking the column names from the header
 * line.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace rubble::test {

// One row of a run's --stats file: the figures by column name.
struct StatsRow {
  std::map<std::string, double> v;
  // Unlike the map's own [], at() throws on an unknown column instead of adding a zero.
  double operator[](const std::string& k) const { return v.at(k); }
};

inline std::vector<StatsRow> ReadStats(const std::filesystem::path& csv) {
  std::ifstream in(csv);
  std::string header, line;
  std::getline(in, header);
  std::vector<std::string> names;
  std::stringstream hs(header);
  for (std::string n; std::getline(hs, n, ',');) names.push_back(n);
  std::vector<StatsRow> rows;
  while (std::getline(in, line)) {
    StatsRow r;
    std::stringstream ls(line);
    std::string cell;
    // Throws if a line has more cells than the header or a cell does not start with a number.
    for (size_t i = 0; std::getline(ls, cell, ','); ++i) r.v[names.at(i)] = std::stod(cell);
    rows.push_back(r);
  }
  return rows;
}

}  // namespace rubble::test
