/*
 * Checks that a callback registered with PointerHolders makes the input handler report busy for as
 * long as it returns true, even with the pointer off the interface.
 */
#include <gtest/gtest.h>

#include "input/input_process.h"
#include "input/pointer_holders.h"
#include "support/play_fixture.h"

namespace rubble {
namespace {

bool gHolding = false;
bool Holding() {
  return gHolding;
}

class PointerHoldersTest : public test::PlayTest {
 protected:
  PointerHoldersTest() {
    rig = test::MakeShotRig(canvas, {});
    gHolding = false;
  }
  // The flag outlives the fixture and nothing here unregisters the callback, so it is cleared at
  // both ends.
  ~PointerHoldersTest() override { gHolding = false; }
  test::ShotRig rig;
};

TEST_F(PointerHoldersTest, ARegisteredHolderKeepsTheInputBusyWhileItHolds) {
  PointerHolders::Register(&Holding);
  PointerHolders::Register(&Holding);  // once is enough
  Move({500, 800});                    // off the interface
  EXPECT_FALSE(rig.input->IsProcessing());
  gHolding = true;
  EXPECT_TRUE(PointerHolders::AnyHolding());
  EXPECT_TRUE(rig.input->IsProcessing());
  gHolding = false;
  EXPECT_FALSE(rig.input->IsProcessing());
}

}  // namespace
}  // namespace rubble
