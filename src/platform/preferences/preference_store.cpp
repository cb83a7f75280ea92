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

bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

const char* kHex = "0123456789abcdef";

// Text that is valid UTF-8 is stored as a JSON string; any other bytes as
// {"hex": "..."} so that every key and value round-trips exactly.
nlohmann::json EncodeText(const std::string& s) {
  if (IsValidUtf8(s)) return s;
  std::string hex;
  for (unsigned char c : s) {
    hex += kHex[c >> 4];
    hex += kHex[c & 15];
  }
  return nlohmann::json{{"hex", hex}};
}

bool DecodeText(const nlohmann::json& j, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  if (!j.is_object() || !j.contains("hex") || !j["hex"].is_string()) return false;
  const std::string hex = j["hex"].get<std::string>();
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    auto nib = [](char c) {
      return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    int hi = nib(hex[i]), lo = nib(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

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
    // {"entries": [[key, value], ...]}: ints as numbers, text as EncodeText gives.
    auto doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    ok = doc.is_object() && doc.contains("entries") && doc["entries"].is_array();
    if (ok) {
      for (auto& entry : doc["entries"]) {
        std::string key, text;
        if (!entry.is_array() || entry.size() != 2 || !DecodeText(entry[0], key)) {
          ok = false;
          break;
        }
        const auto& value = entry[1];
        if (value.is_number_integer()) {
          _values[key] = static_cast<int>(value.get<long long>());
        } else if (DecodeText(value, text)) {
          _values[key] = text;
        } else {
          ok = false;
          break;
        }
      }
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

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  _values[key] = value;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  _values[key] = value;
}
bool PreferenceStore::HasKey(const std::string& key) const {
  return _values.count(key) != 0;
}
void PreferenceStore::DeleteKey(const std::string& key) {
  _values.erase(key);
}
void PreferenceStore::DeleteAll() {
  _values.clear();
}

bool PreferenceStore::Save() {
  nlohmann::json entries = nlohmann::json::array();
  for (auto& [key, value] : _values) {
    if (auto* i = std::get_if<int>(&value))
      entries.push_back({EncodeText(key), *i});
    else
      entries.push_back({EncodeText(key), EncodeText(std::get<std::string>(value))});
  }
  std::string text = nlohmann::json{{"entries", entries}}.dump(1, '\t');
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

PreferenceStore* PreferenceStore::Current() {
  return gCurrent;
}
void PreferenceStore::SetCurrent(PreferenceStore* store) {
  gCurrent = store;
}

int Preferences::GetInt(const std::string& key, int d) {
  return gCurrent ? gCurrent->GetInt(key, d) : d;
}
std::string Preferences::GetString(const std::string& key, const std::string& d) {
  return gCurrent ? gCurrent->GetString(key, d) : d;
}
void Preferences::SetInt(const std::string& key, int v) {
  if (gCurrent) gCurrent->SetInt(key, v);
}
void Preferences::SetString(const std::string& key, const std::string& v) {
  if (gCurrent) gCurrent->SetString(key, v);
}
bool Preferences::HasKey(const std::string& key) {
  return gCurrent && gCurrent->HasKey(key);
}
void Preferences::DeleteKey(const std::string& key) {
  if (gCurrent) gCurrent->DeleteKey(key);
}
bool Preferences::Save() {
  return gCurrent && gCurrent->Save();
}

}  // namespace rubble
