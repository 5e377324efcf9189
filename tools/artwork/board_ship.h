#pragma once
// The ships of the battle board as small models: a hull by rate (gun decks and their ports,
// stern windows, bowsprit) and the rigs (masts, yards and sails in the three settings), read
// from a text file of dimensions and built into a scene for the renderer.
#include <string>
#include <vector>

#include "board_render.h"

namespace board {

struct HullSpec {
  int rate = 0;
  float length = 0, beam = 0, freeboard = 0, bowsprit = 0;
  int decks = 1, ports = 10, masts = 3, stern = 1;
};

struct RigSpec {
  std::string name;  // ship, brig, cutter
  float main = 40, fore = 0.9f, mizzen = 0.7f, yard = 14, brace = 25, spacing = 0.6f;
};

struct ShipModels {
  std::vector<HullSpec> hulls;
  std::vector<RigSpec> rigs;
  const HullSpec* Hull(int rate) const;
  const RigSpec* Rig(const std::string& name) const;
};

bool LoadShipModels(const std::string& path, ShipModels& models, std::string& why);

// The surfaces' paints.
enum Material {
  kHullBlack,
  kHullSide,  // the side with its ochre strakes and ports (s: yards forward, t: height)
  kBulwark,
  kDeck,
  kStern,  // s: across, t: height
  kSpar,
  kYard,
  kTop,
  kSail,  // s: across in yards, t: 0 at the head to 1 at the foot
  kFurled,
  kRope,
};
Colour PaintShip(const Sample& s, const HullSpec& hull);

// Heading in compass degrees (0 North, 90 East).
void BuildHull(Scene& scene, const HullSpec& hull, float heading);
// The deck at the foot of each mast, fore first, in world yards for the heading.
std::vector<Vec3> MastFeet(const HullSpec& hull, const RigSpec& rig, float heading);

// Sail settings: 0 full sail, 1 plain sail, 2 fighting sail (topsails and a jib).
// Mast 0 is the fore mast (with the head sails), then main and mizzen; a brig's second mast
// and a cutter's single mast carry the fore-and-aft sail aft of them. `fullness` scales the
// belly of the square sails (seen from above only the belly shows); `shrouds` adds the
// standing rigging to the ship's sides, which shows from the raised camera only.
void BuildMast(Scene& scene, const RigSpec& rig, const HullSpec& hull, int mast, int setting, Vec3 foot,
               float heading, float fullness = 1, bool shrouds = true);

}  // namespace board
