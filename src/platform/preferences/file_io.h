#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace rubble {

// Whole-file reads and writes for the files the game keeps and reads (the
// preference file, screenshots, small settings files in the config directory).

enum class FileRead { Ok, Missing, NotAFile, TooLarge, Failed };

// Reads `path` whole into `out` if it is a regular file of at most `maxBytes`.
FileRead ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out);
// The first line of a small file, without its line ending ("\n" or "\r\n").
FileRead ReadFirstLine(const std::filesystem::path& path, std::size_t maxBytes, std::string& out);

// Replaces `path` by `bytes` so that a reader sees the old file or the new
// one, never a part: the bytes go to a temporary file with a name of its own
// beside the target, every write and the close are checked, the data is
// flushed to the device, then the file is renamed over the target. A target
// that exists and is not a regular file (a device such as /dev/full, a pipe)
// is written in place instead, with the same checks; a symbolic link is
// followed. On failure nothing is renamed, the temporary file is removed and
// `error` (if given) says why. A new file gets `permissions` (private by default).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr, unsigned permissions = 0600);

// The prefix of the temporary files WriteFileAtomically leaves if it is
// killed between creating and renaming one ("<name>.tmp-").
std::string TemporaryFilePrefix(const std::filesystem::path& path);

}  // namespace rubble
