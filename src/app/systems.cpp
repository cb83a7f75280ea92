#include "app/systems.h"

#include "app/command_line.h"
#include "platform/application.h"

namespace rubble {

void InstallSystems(Engine& engine, const CommandLine& cl) {
  // Each system adds itself here, one line each, in frame order.
  (void)engine;
  (void)cl;
}

}  // namespace rubble
