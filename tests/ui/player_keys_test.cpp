/*
 * Drives the number keys and photo mode through simulated key presses against a two-weapon menu,
 * then reads the menu index, photo mode state and live bombs. The fixture wires the keys component
 * to the same menu and canvas that the shooting rig uses, so a key and a tap act on one shared
 * state.
 */
#include <gtest/gtest.h>

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "ui/player_keys.h"
#include "weapons/bombs/bomb.h"

namespace rubble {
namespace {

class PlayerKeysTest : public test::PlayTest {
 protected:
  PlayerKeysTest() {
    a = test::TestBomb({.name = "Bomb"}).Get<Bomb>();
    b = test::TestBomb({.name = "Nuke"}).Get<Bomb>();
    rig = test::MakeShotRig(canvas, {a, b});
    keys = SceneObject::Create("Keys")->AddComponent<PlayerKeys>();
    keys->_menu = rig.menu;
    keys->_canvas = canvas;
    Frame();
  }
  // Key state is static and outlives the fixture, so it is cleared for the next test.
  ~PlayerKeysTest() override { Input::Reset(); }
  void Key(rubble::Key k) {
    // Press and release get a frame each, so the key is seen down before it goes up.
    pointer->Queue([k] { Input::KeyDown(k); });
    Frame();
    pointer->Queue([k] { Input::KeyUp(k); });
    Frame();
  }
  Bomb *a = nullptr, *b = nullptr;
  test::ShotRig rig;
  PlayerKeys* keys = nullptr;
};

TEST_F(PlayerKeysTest, NumberKeysPickTheWeaponsOfTheStripInOrder) {
  Key(Key::Num2);
  EXPECT_EQ(rig.menu->_currentWeaponIndex, 1);
  Key(Key::Num1);
  EXPECT_EQ(rig.menu->_currentWeaponIndex, 0);
  Key(Key::Num9);  // no ninth weapon: nothing changes
  EXPECT_EQ(rig.menu->_currentWeaponIndex, 0);
}

TEST_F(PlayerKeysTest, PhotoModeHidesTheInterfaceSoATapThereReachesTheCity) {
  Key(Key::Num1);
  Key(Key::H);
  EXPECT_TRUE(keys->InPhotoMode());
  EXPECT_FALSE(rig.input->IsMouseOverUI());
  Down({90, 90});  // where the first weapon's button was
  EXPECT_EQ(test::LiveBombs().size(), 1u);
  Up({90, 90});
  Key(Key::H);
  EXPECT_FALSE(keys->InPhotoMode());
  Move({90, 90});
  EXPECT_TRUE(rig.input->IsMouseOverUI());
}

}  // namespace
}  // namespace rubble
