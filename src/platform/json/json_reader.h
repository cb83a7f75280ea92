#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace rubble {

// One value inside a parsed JSON document. Cheap to copy; keeps its
// document alive.
class JsonValue {
 public:
  // The text as a document, if it is one valid JSON object.
  static std::optional<JsonValue> ParseObject(std::string_view text);

  bool IsNull() const;
  bool IsObject() const;
  // A member of an object; none when this is not an object or has no such member.
  std::optional<JsonValue> Member(std::string_view name) const;

  // Typed reads: none when the value is of another kind or out of range.
  std::optional<bool> Bool() const;
  // Any number that is finite as a 32-bit float (integers are converted).
  std::optional<float> Float() const;
  // Integers within the 32-bit range; a number with a fraction or exponent is not one.
  std::optional<std::int32_t> Int32() const;

  struct Document;

 private:
  JsonValue(std::shared_ptr<const Document> document, const void* node)
      : _document(std::move(document)), _node(node) {}
  std::shared_ptr<const Document> _document;
  const void* _node = nullptr;
};

}  // namespace rubble
