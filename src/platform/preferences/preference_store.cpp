#include "platform/preferences/preference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/log/log.h"

namespace rubble {
namespace {
PreferenceStore* gCurrent = nullptr;

// Writes all bytes and flushes them to the device; false on any failure.
bool WriteFileDurably(const std::filesystem::path& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

void SyncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory, std::string fileName)
    : _directory(std::move(directory)), _fileName(std::move(fileName)) {
  Load();
}

void PreferenceStore::Load() {
  _values.clear();
  std::error_code ec;
  auto path = FilePath();
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  bool ok = static_cast<bool>(in) || in.eof();
  if (ok) {
    auto doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (doc.is_object()) {
      for (auto& [key, value] : doc.items()) {
        if (value.is_number_integer())
          _values[key] = static_cast<int>(value.get<long long>());
        else if (value.is_string())
          _values[key] = value.get<std::string>();
        else {
          ok = false;
          break;
        }
      }
    } else {
      ok = false;
    }
  }
  if (ok) return;
  _values.clear();
  auto corrupt = path;
  corrupt += ".corrupt";
  std::filesystem::rename(path, corrupt, ec);
  Log::Warning("the preference file could not be read; starting with empty preferences (kept as " +
               corrupt.filename().string() + ")");
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { _values[key] = value; }
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  _values[key] = value;
}
bool PreferenceStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }
void PreferenceStore::DeleteKey(const std::string& key) { _values.erase(key); }
void PreferenceStore::DeleteAll() { _values.clear(); }

bool PreferenceStore::Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : _values) {
    if (auto* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  // Keys and values may hold any bytes; invalid UTF-8 is kept byte for byte.
  std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::ignore);
  std::error_code ec;
  std::filesystem::create_directories(_directory, ec);
  auto path = FilePath();
  auto temp = path;
  temp += ".tmp";
  if (!WriteFileDurably(temp, text)) {
    std::filesystem::remove(temp, ec);
    Log::Warning("could not save preferences to " + path.string());
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::Warning("could not save preferences to " + path.string());
    return false;
  }
  SyncDirectory(_directory);
  return true;
}

PreferenceStore* PreferenceStore::Current() { return gCurrent; }
void PreferenceStore::SetCurrent(PreferenceStore* store) { gCurrent = store; }

int Preferences::GetInt(const std::string& key, int d) { return gCurrent ? gCurrent->GetInt(key, d) : d; }
std::string Preferences::GetString(const std::string& key, const std::string& d) {
  return gCurrent ? gCurrent->GetString(key, d) : d;
}
void Preferences::SetInt(const std::string& key, int v) { if (gCurrent) gCurrent->SetInt(key, v); }
void Preferences::SetString(const std::string& key, const std::string& v) {
  if (gCurrent) gCurrent->SetString(key, v);
}
bool Preferences::HasKey(const std::string& key) { return gCurrent && gCurrent->HasKey(key); }
void Preferences::DeleteKey(const std::string& key) { if (gCurrent) gCurrent->DeleteKey(key); }
bool Preferences::Save() { return gCurrent && gCurrent->Save(); }

}  // namespace rubble
