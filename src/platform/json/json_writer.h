#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace rubble {

// Builds compact JSON text: objects, member names, numbers, bools and null.
// Commas come by themselves. A float that JSON cannot hold (NaN, infinity)
// marks the whole text as failed.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  // The next member's name; names are plain identifiers and are not escaped.
  void Name(std::string_view name);
  void Float(float value);
  void Int(std::int32_t value);
  void Bool(bool value);
  void Null();

  bool ok() const { return _ok; }
  const std::string& text() const { return _text; }

 private:
  void BeforeValue();
  std::string _text;
  bool _ok = true;
  bool _needComma = false;
};

}  // namespace rubble
