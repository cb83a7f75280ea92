#include "platform/preferences/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/log/log.h"
#include "platform/preferences/file_io.h"

namespace rubble {
namespace {
PreferenceStore* gCurrent = nullptr;

// Strict UTF-8, as JSON text must be: no overlong forms, no UTF-16
// surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    // The second byte's range closes the gaps the lead byte alone leaves open.
    unsigned char second = n > 1 ? static_cast<unsigned char>(s[i + 1]) : 0x80;
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||
        (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))
      return false;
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

int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;  // hand-edited files may use capitals
  return -1;
}

bool DecodeText(const nlohmann::json& j, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  if (!j.is_object() || j.size() != 1 || !j.contains("hex") || !j["hex"].is_string()) return false;
  const std::string& hex = j["hex"].get_ref<const std::string&>();
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = Nibble(hex[i]), lo = Nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// Integers must fit the store's 32 bits; anything else is refused, not narrowed.
bool DecodeInt(const nlohmann::json& j, int& out) {
  if (j.is_number_unsigned()) {
    auto v = j.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (!j.is_number_integer()) return false;
  auto v = j.get<long long>();
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

const char* KindOf(const nlohmann::json& j) {
  if (j.is_number_float()) return "a fraction";
  if (j.is_number()) return "a number outside the 32-bit range";
  if (j.is_boolean()) return "true or false";
  if (j.is_null()) return "null";
  if (j.is_object()) return "an object that is not {\"hex\": ...} of whole bytes";
  return "neither a whole number nor text";
}

// Serialises saves of every copy of the game that shares the directory: each
// save holds the lock from writing its temporary file to renaming it, a few
// milliseconds, so a copy that finds it held waits its turn. The kernel
// queues the waiters: polling instead lost every race to a copy saving in a
// tight loop on a busy machine, and that copy's saves were dropped.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::filesystem::path& path) {
    _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (_fd < 0) return;
    int rc;
    do {
      rc = ::flock(_fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    _locked = rc == 0;
  }
  ~DirectoryLock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  bool locked() const { return _locked; }

 private:
  int _fd = -1;
  bool _locked = false;
};

// Keeps `path` as "<path>.corrupt", moving earlier copies one number up and
// dropping the oldest. Returns the name it is kept under, or "" if it could not.
std::string KeepAside(const std::filesystem::path& path, bool move) {
  std::error_code ec;
  auto copyName = [&](int n) {
    auto p = path;
    p += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
    return p;
  };
  std::filesystem::remove_all(copyName(PreferenceStore::KeptCorruptCopies - 1), ec);
  for (int n = PreferenceStore::KeptCorruptCopies - 2; n >= 0; --n)
    if (std::filesystem::exists(std::filesystem::symlink_status(copyName(n), ec)))
      std::filesystem::rename(copyName(n), copyName(n + 1), ec);
  auto target = copyName(0);
  ec.clear();
  if (move)
    std::filesystem::rename(path, target, ec);
  else
    std::filesystem::copy_file(path, target, std::filesystem::copy_options::overwrite_existing, ec);
  return ec ? "" : target.filename().string();
}

void RemoveStaleTemporaries(const std::filesystem::path& dir, const std::string& prefix) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory, std::string fileName)
    : _directory(std::move(directory)), _fileName(std::move(fileName)) {
  Load();
}

std::filesystem::path PreferenceStore::LockPath() const {
  return _directory / (_fileName + ".lock");
}

void PreferenceStore::Load() {
  _values.clear();
  std::error_code ec;
  if (!std::filesystem::is_directory(_directory, ec)) return;
  const auto path = FilePath();
  DirectoryLock lock(LockPath());
  // Temporary files are only ever there while a save holds the lock, so
  // any found now were left by a copy of the game that was killed.
  if (lock.locked()) RemoveStaleTemporaries(_directory, TemporaryFilePrefix(path));

  std::string text;
  FileRead read = ReadSmallFile(path, MaxFileSize, text);
  if (read == FileRead::Missing) return;
  if (read == FileRead::NotAFile) {
    Log::Warning("the preference file " + path.string() +
                 " is not a file; starting with empty preferences");
    return;
  }
  // {"entries": [[key, value], ...]}: ints as numbers, text as EncodeText gives.
  nlohmann::json doc;
  if (read == FileRead::Ok) doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
    std::string kept = KeepAside(path, true);
    Log::Warning(std::string("the preference file could not be read") +
                 (read == FileRead::TooLarge ? " (it is too large)" : "") +
                 "; starting with empty preferences" +
                 (kept.empty() ? "" : " (kept as " + kept + ")"));
    return;
  }
  // Every entry that reads is kept; each bad one is dropped with one line.
  std::vector<std::string> dropped;
  const auto& entries = doc["entries"];
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    std::string key, stored;
    int number = 0;
    std::string what = "entry " + std::to_string(i + 1);
    if (!entry.is_array() || entry.size() != 2) {
      dropped.push_back(what + " is not a [key, value] pair");
    } else if (!DecodeText(entry[0], key)) {
      dropped.push_back(what + " has a key that is not text");
    } else if (DecodeInt(entry[1], number)) {
      _values[key] = number;
    } else if (DecodeText(entry[1], stored)) {
      _values[key] = stored;
    } else {
      dropped.push_back(what + " (" + Log::Quote(key) + ") holds " + KindOf(entry[1]));
    }
  }
  if (dropped.empty()) return;
  std::string kept = KeepAside(path, false);
  std::string note = kept.empty() ? "" : "; the file as it was is kept as " + kept;
  constexpr size_t kLines = 10;  // a file of a million bad entries must not flood the log
  for (size_t i = 0; i < dropped.size() && i < kLines; ++i)
    Log::Warning("preferences: dropped " + dropped[i] + note);
  if (dropped.size() > kLines)
    Log::Warning("preferences: dropped " + std::to_string(dropped.size() - kLines) +
                 " more bad entries");
  if (lock.locked()) SaveLocked();  // the mended file replaces the damaged one
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

int PreferenceStore::GetIntInRange(const std::string& key, int min, int max, int fallback) {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  if (v && *v >= min && *v <= max) return *v;
  Log::Warning("the stored " + Log::Quote(key) + " (" +
               (v ? std::to_string(*v) : std::string("text")) + ") is not a whole number from " +
               std::to_string(min) + " to " + std::to_string(max) + "; it is reset to " +
               std::to_string(fallback));
  it->second = fallback;
  Save();
  return fallback;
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
  std::error_code ec;
  std::filesystem::create_directories(_directory, ec);
  DirectoryLock lock(LockPath());
  if (!lock.locked()) {
    Log::Once(LogLevel::Warning, "preferences-lock:" + FilePath().string(),
              "could not save preferences to " + FilePath().string() +
                  ": the directory's save lock cannot be taken; this run keeps them unsaved");
    return false;
  }
  return SaveLocked();
}

bool PreferenceStore::SaveLocked() {
  nlohmann::json entries = nlohmann::json::array();
  for (auto& [key, value] : _values) {
    if (auto* i = std::get_if<int>(&value))
      entries.push_back({EncodeText(key), *i});
    else
      entries.push_back({EncodeText(key), EncodeText(std::get<std::string>(value))});
  }
  std::string text = nlohmann::json{{"entries", entries}}.dump(1, '\t');
  std::string error;
  if (WriteFileAtomically(FilePath(), text, &error)) return true;
  // Once per run: a full disk or a read-only directory would repeat it at every save.
  Log::Once(LogLevel::Warning, "preferences-save:" + FilePath().string(),
            "could not save preferences to " + FilePath().string() + ": " + error);
  return false;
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
int Preferences::GetIntInRange(const std::string& key, int min, int max, int fallback) {
  return gCurrent ? gCurrent->GetIntInRange(key, min, max, fallback) : fallback;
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
