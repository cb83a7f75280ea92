/*
 * Keeps a list of reset functions with their lifetimes and runs them in the order they were
 * registered.
 */
#include "platform/scene/statics.h"

#include <utility>
#include <vector>

namespace rubble {
namespace {
// Built on first use, so registrations from other files' static initialisers find it ready.
std::vector<std::pair<StaticLifetime, void (*)()>>& Entries() {
  static std::vector<std::pair<StaticLifetime, void (*)()>> entries;
  return entries;
}
}  // namespace

bool Statics::Register(StaticLifetime lifetime, void (*reset)()) {
  Entries().emplace_back(lifetime, reset);
  return true;
}

void Statics::ResetScene() {
  for (auto& [lifetime, reset] : Entries())
    if (lifetime == StaticLifetime::Scene) reset();
}

void Statics::ResetAll() {
  for (auto& [lifetime, reset] : Entries()) reset();
}

}  // namespace rubble
