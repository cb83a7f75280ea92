/*
 * Turns JSON text into typed reads over one parsed tree. ParseObject builds the tree; Member then
 * hands out further values that point at nodes inside it and share its ownership, so a child stays
 * valid after its parent value is gone. The typed reads go by the kind the parser stored, and a
 * mismatch comes back as an empty optional.
 */
#include "platform/json/json_reader.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rubble {
namespace {
// Numbers with a fraction or exponent are parsed straight to float.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// The header holds nodes as void pointers, which keeps the JSON library out of it; each pointer
// must therefore lead to a value of this exact Json type.
const Json& Node(const void* node) {
  return *static_cast<const Json*>(node);
}
}  // namespace

// The parser runs in its non-throwing form; nothing here throws.
struct JsonValue::Document {  // NOLINT(bugprone-exception-escape)
  Json root;
};

std::optional<JsonValue> JsonValue::ParseObject(std::string_view text) {
  // The parser stops at a NUL byte as if the text ended there; JSON never
  // holds one raw, so a text with one is garbage.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  auto document = std::make_shared<Document>();
  // The last argument turns exceptions off, so a syntax error yields a discarded value instead,
  // which the next line tests.
  document->root = Json::parse(text.data(), text.data() + text.size(), nullptr, false);
  if (document->root.is_discarded() || !document->root.is_object()) return std::nullopt;
  // Moving the shared pointer below does not move the Document, so this address stays good.
  const void* root = &document->root;
  return JsonValue(std::move(document), root);
}

bool JsonValue::IsNull() const {
  return Node(_node).is_null();
}

bool JsonValue::IsObject() const {
  return Node(_node).is_object();
}

std::optional<JsonValue> JsonValue::Member(std::string_view name) const {
  const Json& json = Node(_node);
  if (!json.is_object()) return std::nullopt;
  auto it = json.find(std::string(name));
  if (it == json.end()) return std::nullopt;
  return JsonValue(_document, &*it);
}

std::optional<bool> JsonValue::Bool() const {
  const Json& json = Node(_node);
  if (!json.is_boolean()) return std::nullopt;
  return json.get<bool>();
}

std::optional<float> JsonValue::Float() const {
  const Json& json = Node(_node);
  float value;
  // The order matters: is_number_integer is also true for unsigned values, so those must be picked
  // out first.
  if (json.is_number_float())
    value = json.get<float>();
  else if (json.is_number_unsigned())
    value = static_cast<float>(json.get<std::uint64_t>());
  else if (json.is_number_integer())
    value = static_cast<float>(json.get<std::int64_t>());
  else
    return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> JsonValue::Int32() const {
  const Json& json = Node(_node);
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // The parser stores literals without a minus sign as unsigned, so 2147483648 is refused here,
  // while -5 takes the signed branch below.
  if (json.is_number_unsigned()) {
    auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(kMax)) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
  if (json.is_number_integer()) {
    auto value = json.get<std::int64_t>();
    if (value < kMin || value > kMax) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
  return std::nullopt;
}

}  // namespace rubble
