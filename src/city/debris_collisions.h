#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace rubble {

class PieceRigidbody;
class SceneObject;

// Which shattered pieces collide with one another: a player setting, kept as
// the plain preference "DebrisCollisions". Every piece always collides with
// the world (grounds, standing blocks, cars, props); the setting decides the
// piece-to-piece pairs:
//   all         every piece with every piece;
//   large only  large pieces with every piece; small pieces pass through
//               one another;
//   world only  no piece with any other;
//   automatic   (the default) the pieces of the first blocks to break
//               collide as with "all", those of further blocks as with
//               "large only", and those beyond a live-piece budget as with
//               "world only" (though the earlier large pieces still stop
//               them), so a whole city can come down smoothly.
// A piece keeps the collisions it was given when its block broke; merged
// rubble keeps them too. Changing the setting sorts the live pieces again.
class DebrisCollisions {
 public:
  enum class Mode { Automatic, All, LargeOnly, WorldOnly };
  static constexpr const char* kPreferenceKey = "DebrisCollisions";
  // Live (unmerged) pieces up to which automatic lets every pair collide,
  // then up to which it lets large pieces collide with all.
  static constexpr int kAllBudget = 150;
  static constexpr int kLargeBudget = 3000;
  // A large piece: its mesh's bounding box holds this many cubic units.
  static constexpr float kLargeVolume = 10.0f;
  // The collision group of the pieces that pass through one another.
  static constexpr int kPassGroup = 9;

  static const std::array<Mode, 4>& Modes();
  // The stored setting; automatic when none (or an unknown one) is stored.
  static Mode Current();
  // Stores the setting, saves the preferences and sorts the live pieces again.
  static void Set(Mode mode);
  // The stored word ("automatic", "all", "large", "world") and the player's
  // name for it ("Automatic", "All", "Large only", "World only").
  static const char* Name(Mode mode);
  static const char* Label(Mode mode);
  // Reads a stored word or a name, in any case ("large only", "large-only").
  static std::optional<Mode> Parse(std::string_view text);

  static bool IsLarge(const SceneObject* piece);
  // The collision group of a piece that breaks loose with `live` pieces
  // already live (0: it collides with every piece).
  static int GroupFor(Mode mode, bool large, int live);
  // Gives newly broken pieces their groups; `live` pieces were live before them.
  static void Sort(const std::vector<PieceRigidbody*>& pieces, int live);
};

}  // namespace rubble
