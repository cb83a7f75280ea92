/*
 * Keeps three function-local tables: the shaders registered by name, the interned property names
 * and the global property values. Find and Register load the built-in shaders on first use, and
 * Register returns a pointer that stays valid, with a fresh id for each registration. The global
 * setters and getters first turn a name into its interned id, then scan the values for that id;
 * Globals() exposes the same list to the renderer.
 */
#include "platform/render/shader.h"

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/render/shader_library.h"

namespace rubble {
namespace {

// Looked up by string_view without building a string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// An id is the name's index in `names`, so the two containers must grow together. A deque leaves
// its elements in place when it grows at the end, which keeps references returned by PropertyName
// valid.
struct Names {
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  std::deque<std::string> names;
};
Names& PropertyNames() {
  static Names n;
  return n;
}

struct Library {
  // Shaders are never freed: materials point at them for the whole run.
  std::vector<std::unique_ptr<Shader>> shaders;
  bool builtInsLoaded = false;
  int nextId = 1;
};
Library& TheLibrary() {
  static Library lib;
  return lib;
}

std::vector<Shader::GlobalValue>& GlobalValues() {
  static std::vector<Shader::GlobalValue> globals;
  return globals;
}

void SetGlobal(std::string_view name, ShaderPropertyType type, const Vector4& v) {
  int id = Shader::PropertyToID(name);
  for (auto& g : GlobalValues())
    if (g.id == id) {
      g.type = type;
      g.value = v;
      return;
    }
  GlobalValues().push_back({id, type, v});
}

// Asking for an unset name gives a default Vector4 but still interns the name, so PropertyCount
// can grow on a read.
Vector4 GetGlobal(std::string_view name) {
  int id = Shader::PropertyToID(name);
  for (auto& g : GlobalValues())
    if (g.id == id) return g.value;
  return {};
}

void EnsureBuiltIns() {
  Library& lib = TheLibrary();
  if (lib.builtInsLoaded) return;
  // Set before the loop because Register calls EnsureBuiltIns again; otherwise the two would call
  // each other without end.
  lib.builtInsLoaded = true;
  for (Shader::Desc& d : BuiltInShaders()) Shader::Register(std::move(d));
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  EnsureBuiltIns();
  for (auto& s : TheLibrary().shaders)
    if (s->name() == name) return s.get();
  return nullptr;
}

const Shader* Shader::Register(Desc desc) {
  EnsureBuiltIns();
  Library& lib = TheLibrary();
  // Interned while desc is still whole, since both paths below move it away.
  for (auto& d : desc.properties) PropertyToID(d.name);
  for (auto& s : lib.shaders)
    if (s->name() == desc.name) {
      // Replaced in place, so materials that point at it pick up the new one.
      *s = Shader(std::move(desc), lib.nextId++);
      return s.get();
    }
  lib.shaders.push_back(std::make_unique<Shader>(std::move(desc), lib.nextId++));
  return lib.shaders.back().get();
}

int Shader::PropertyToID(std::string_view name) {
  Names& n = PropertyNames();
  auto it = n.ids.find(name);
  if (it != n.ids.end()) return it->second;
  int id = static_cast<int>(n.names.size());
  n.names.emplace_back(name);
  n.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  // at() throws std::out_of_range for an id that was never handed out, negative ones included.
  return PropertyNames().names.at(static_cast<size_t>(id));
}

int Shader::PropertyCount() {
  return static_cast<int>(PropertyNames().names.size());
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
  SetGlobal(name, ShaderPropertyType::Float, {value, 0, 0, 0});
}
void Shader::SetGlobalColor(std::string_view name, const Color& c) {
  SetGlobal(name, ShaderPropertyType::Color, {c.r, c.g, c.b, c.a});
}
void Shader::SetGlobalVector(std::string_view name, const Vector4& v) {
  SetGlobal(name, ShaderPropertyType::Vector, v);
}
float Shader::GetGlobalFloat(std::string_view name) {
  return GetGlobal(name).x;
}
Color Shader::GetGlobalColor(std::string_view name) {
  Vector4 v = GetGlobal(name);
  return {v.x, v.y, v.z, v.w};
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
  return GetGlobal(name);
}
const std::vector<Shader::GlobalValue>& Shader::Globals() {
  return GlobalValues();
}

}  // namespace rubble
