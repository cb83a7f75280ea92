#pragma once
#include <filesystem>
#include <string>

namespace rubble {

class Device {
 public:
  // Reads /etc/machine-id (or /var/lib/dbus/machine-id); without one, makes a
  // random id once and keeps it as "device-id" in the config directory.
  static std::string UniqueIdentifier();
  static void SetUniqueIdentifier(std::string id);  // tests and tools
  static void SetConfigDirectory(std::filesystem::path dir);
  static int GraphicsShaderLevel();
  static void SetGraphicsShaderLevel(int level);
};

}  // namespace rubble
