/*
 * Checks that looking up components by type gives the right object at the right address, for
 * concrete classes, base classes and interfaces. The test classes mix two interfaces into
 * behaviours in different orders, so the same interface can lie at different offsets and a lookup
 * must adjust the pointer for the class it found. The later tests check what a lookup and the
 * behaviour list show around a destruction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.h"

namespace rubble {
namespace {

// Interfaces mixed in after the component base, so their part of an object
// lies at an offset from its Component part, as the UI's handlers do.
class Clickable {
 public:
  virtual ~Clickable() = default;
  virtual int Clicks() const = 0;
};
class Draggable {
 public:
  virtual ~Draggable() = default;
  // Read back through the pointer that was found, so a wrong address would most likely show as a
  // value other than 7.
  int drags = 7;
};

class Plain final : public Behaviour {};
class Button final : public Behaviour, public Draggable, public Clickable {
 public:
  int Clicks() const override { return 3; }
};
class Slider : public Behaviour, public Clickable {
 public:
  int Clicks() const override { return 5; }
};
class FancySlider final : public Slider, public Draggable {};
class Tag final : public Component {};

class ComponentCastTest : public test::EngineTest {};

TEST_F(ComponentCastTest, FindsEachTypeAndInterfaceAtTheRightAddress) {
  SceneObject* o = SceneObject::Create("o");
  auto* plain = o->AddComponent<Plain>();
  auto* button = o->AddComponent<Button>();
  auto* fancy = o->AddComponent<FancySlider>();
  // Asked twice: the second answer comes from what the first one learnt.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(o->GetComponent<Plain>(), plain);
    EXPECT_EQ(o->GetComponent<Button>(), button);
    // Slider is a base class here: the FancySlider is what matches it.
    EXPECT_EQ(o->GetComponent<Slider>(), fancy);
    // The cast moves the pointer to the Clickable part, which is the address the lookup has to
    // return.
    EXPECT_EQ(o->GetComponent<Clickable>(), static_cast<Clickable*>(button));
    EXPECT_EQ(o->GetComponent<Clickable>()->Clicks(), 3);
    // Several components are Behaviours; the first one added wins.
    EXPECT_EQ(o->GetComponent<Behaviour>(), plain);
    std::vector<Draggable*> drags;
    o->GetComponents(drags);
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0], static_cast<Draggable*>(button));
    EXPECT_EQ(drags[1], static_cast<Draggable*>(fancy));
    EXPECT_EQ(drags[1]->drags, 7);
    std::vector<Clickable*> clicks;
    o->GetComponents(clicks);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1]->Clicks(), 5);
    EXPECT_EQ(o->GetComponent<Transform>(), o->transform());
  }
}

TEST_F(ComponentCastTest, AnObjectWithoutTheTypeGivesNothing) {
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<Plain>();
  EXPECT_EQ(o->GetComponent<Button>(), nullptr);
  EXPECT_EQ(o->GetComponent<Clickable>(), nullptr);
  SceneObject* other = SceneObject::Create("other");
  auto* slider = other->AddComponent<Slider>();
  EXPECT_EQ(other->GetComponent<Draggable>(), nullptr);  // a Slider is not one; FancySlider is
  EXPECT_EQ(other->GetComponent<Clickable>(), static_cast<Clickable*>(slider));
}

TEST_F(ComponentCastTest, ADestroyedComponentIsNotFound) {
  SceneObject* o = SceneObject::Create("o");
  auto* first = o->AddComponent<Button>();
  auto* second = o->AddComponent<Button>();
  EXPECT_EQ(o->GetComponent<Clickable>(), static_cast<Clickable*>(first));
  // No Step follows: the lookup passes over a component as soon as its destruction is asked for,
  // without waiting for the frame's end.
  Destroy(first);
  EXPECT_EQ(o->GetComponent<Clickable>(), static_cast<Clickable*>(second));
}

TEST_F(ComponentCastTest, TheBehavioursListFollowsTheComponents) {
  SceneObject* o = SceneObject::Create("o");
  auto* plain = o->AddComponent<Plain>();
  // Tag is a Component but not a Behaviour, so the list below leaves it out.
  o->AddComponent<Tag>();
  auto* button = o->AddComponent<Button>();
  auto* fancy = o->AddComponent<FancySlider>();
  EXPECT_EQ(o->behaviours(), (std::vector<Behaviour*>{plain, button, fancy}));
  Destroy(button);
  EXPECT_EQ(o->behaviours().size(), 3u);  // it goes at the end of the frame
  Step();
  EXPECT_EQ(o->behaviours(), (std::vector<Behaviour*>{plain, fancy}));
}

}  // namespace
}  // namespace rubble
