#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace rubble {

class PreferenceStore {
 public:
  // A preference file larger than this is not read (it is kept aside as corrupt).
  static constexpr std::size_t MaxFileSize = 16 * 1024 * 1024;
  // How many earlier unreadable files are kept: "<name>.corrupt" (newest),
  // then "<name>.corrupt.1" and so on.
  static constexpr int KeptCorruptCopies = 3;

  // Opens (and reads) "<directory>/<fileName>". A missing file is an empty store.
  explicit PreferenceStore(std::filesystem::path directory,
                           std::string fileName = "preferences.json");

  int GetInt(const std::string& key, int defaultValue = 0) const;
  // The integer under `key` if it lies in [min, max]; `fallback` if the key is
  // absent. A stored value of another kind or out of range is mended: the
  // store takes `fallback` instead and is saved, and one line says so.
  int GetIntInRange(const std::string& key, int min, int max, int fallback);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the store to disk atomically. Returns false (and logs once) on
  // failure, leaving the previous file untouched.
  bool Save();

  const std::filesystem::path& Directory() const { return _directory; }
  std::filesystem::path FilePath() const { return _directory / _fileName; }

  // The store the static `Preferences` face uses; may be null (then reads give
  // defaults and writes are dropped).
  static PreferenceStore* Current();
  static void SetCurrent(PreferenceStore* store);

 private:
  void Load();
  bool SaveLocked();
  std::filesystem::path LockPath() const;
  using Value = std::variant<int, std::string>;
  std::filesystem::path _directory;
  std::string _fileName;
  std::map<std::string, Value> _values;
};

// The static face of the current store, as the game calls it.
class Preferences {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static int GetIntInRange(const std::string& key, int min, int max, int fallback);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static bool Save();
};

}  // namespace rubble
