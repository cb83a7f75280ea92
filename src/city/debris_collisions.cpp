/*
 * Turns the stored setting into a collision group for each piece. Current reads the preference
 * through Parse, IsLarge measures the piece, and GroupFor combines mode, size and the piece's
 * place in the live count. Sort does this for new pieces and Set for those already live, both
 * through SetGroup, so group and yielding change together.
 */
#include "city/debris_collisions.h"

#include <cctype>
#include <cmath>
#include <string>

#include "city/combine_shatter_mesh.h"
#include "city/piece_rigidbody.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/render.h"

namespace rubble {
namespace {

// Lower case, with spaces and dashes dropped: "Large only" and "large-only" read alike.
std::string Folded(std::string_view text) {
  // Underscores go too, so "LARGE_ONLY" and "Large only" both become "largeonly". The cast to
  // unsigned char matters because tolower is undefined for negative values.
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '-' && c != '_')
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// Pieces that pass through one another also give way to the others.
void SetGroup(PieceRigidbody* piece, int group) {
  if (auto* c = piece->sceneObject()->GetComponent<Collider>()) c->SetCollisionGroup(group);
  if (Rigidbody* body = piece->_rigidbody.Get())
    body->SetYieldsToBodies(group == DebrisCollisions::kPassGroup);
}

}  // namespace

const std::array<DebrisCollisions::Mode, 4>& DebrisCollisions::Modes() {
  static const std::array<Mode, 4> modes{Mode::Automatic, Mode::All, Mode::LargeOnly,
                                         Mode::WorldOnly};
  return modes;
}

const char* DebrisCollisions::Name(Mode mode) {
  switch (mode) {
    case Mode::All:
      return "all";
    case Mode::LargeOnly:
      return "large";
    case Mode::WorldOnly:
      return "world";
    case Mode::Automatic:
      break;
  }
  return "automatic";
}

const char* DebrisCollisions::Label(Mode mode) {
  switch (mode) {
    case Mode::All:
      return "All";
    case Mode::LargeOnly:
      return "Large only";
    case Mode::WorldOnly:
      return "World only";
    case Mode::Automatic:
      break;
  }
  return "Automatic";
}

std::optional<DebrisCollisions::Mode> DebrisCollisions::Parse(std::string_view text) {
  const std::string folded = Folded(text);
  // Both sides are folded, so stored words and labels match by the same rule; "auto" is an extra
  // short form.
  for (Mode m : Modes())
    if (folded == Folded(Name(m)) || folded == Folded(Label(m))) return m;
  if (folded == "auto") return Mode::Automatic;
  return std::nullopt;
}

DebrisCollisions::Mode DebrisCollisions::Current() {
  if (!Preferences::HasKey(kPreferenceKey)) return Mode::Automatic;
  const std::string stored = Preferences::GetString(kPreferenceKey);
  if (std::optional<Mode> m = Parse(stored)) return *m;
  Log::Once(LogLevel::Warning, "debris-collisions",
            "the stored debris collision setting \"" + stored +
                "\" is not one the game knows; automatic is used");
  return Mode::Automatic;
}

void DebrisCollisions::Set(Mode mode) {
  Preferences::SetString(kPreferenceKey, Name(mode));
  Preferences::Save();
  // The live pieces are sorted again in the order their blocks broke.
  int live = 0;
  // Only pieces that still have a body use up a number, so entries that are gone take nothing from
  // the automatic budgets.
  for (const Ref<PieceRigidbody>& ref : CombineShatterMesh::_pieceRigidbodies)
    if (PieceRigidbody* piece = ref.Get(); piece && piece->_rigidbody)
      SetGroup(piece, GroupFor(mode, IsLarge(piece->sceneObject()), live++));
}

bool DebrisCollisions::IsLarge(const SceneObject* piece) {
  const MeshFilter* filter = piece ? piece->GetComponent<MeshFilter>() : nullptr;
  if (!filter || !filter->sharedMesh) return false;
  Vector3 size =
      Vector3::Scale(filter->sharedMesh->bounds().Size(), piece->transform()->lossyScale());
  // The absolute value keeps a mirrored (negative) scale from making a big piece count as small.
  // The limit is inclusive: 2 x 2 x 2.5 gives 10, which is large.
  return std::fabs(size.x * size.y * size.z) >= kLargeVolume;
}

int DebrisCollisions::GroupFor(Mode mode, bool large, int live) {
  switch (mode) {
    case Mode::All:
      return 0;
    case Mode::LargeOnly:
      return large ? 0 : kPassGroup;
    case Mode::WorldOnly:
      return kPassGroup;
    case Mode::Automatic:
      // The count excludes the piece itself: at 149 any piece gets group 0; from 150 to 2999 only
      // large ones do; from 3000 none does.
      if (live < kAllBudget) return 0;
      return large && live < kLargeBudget ? 0 : kPassGroup;
  }
  return 0;
}

void DebrisCollisions::Sort(const std::vector<PieceRigidbody*>& pieces, int live) {
  // The mode is read once for the whole batch, and `live` is a copy that counts up, so one batch
  // can straddle a budget limit.
  const Mode mode = Current();
  for (PieceRigidbody* piece : pieces)
    SetGroup(piece, GroupFor(mode, IsLarge(piece->sceneObject()), live++));
}

}  // namespace rubble
