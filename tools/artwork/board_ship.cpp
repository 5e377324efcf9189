/*
 * Reads ship dimensions from a text file and turns them into triangles, quads, spars and lines in
 * a Scene, then colours the rendered samples. LoadShipModels fills ShipModels, whose lookups
 * supply the specs that BuildHull, MastFeet and BuildMast work from. The builders compute points
 * in the ship's own axes and pass them through a Placement, which turns them to the compass
 * heading. BuildMast expects the foot that MastFeet gives for the same hull, rig and heading when
 * the rig is to stand on the drawn hull. The s and t stored at the corners here are what PaintShip
 * later reads to place ports, windows and seams.
 */
#include "board_ship.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "board_paint.h"

namespace board {

// The first match wins, so a second line for the same rate in the file has no effect. The pointer
// goes into the vector, so adding hulls afterwards can invalidate it.
const HullSpec* ShipModels::Hull(int rate) const {
  for (const HullSpec& h : hulls) {
    if (h.rate == rate) return &h;
  }
  return nullptr;
}

// An exact, case-sensitive match on the name. As with Hull, the first entry wins and the pointer
// lasts only until the vector grows or goes away.
const RigSpec* ShipModels::Rig(const std::string& name) const {
  for (const RigSpec& r : rigs) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

// Entries are appended, so loading into a filled ShipModels keeps the old ones in front, where the
// lookups find them first. When a line is refused, the specs from the lines before it stay in
// models.
bool LoadShipModels(const std::string& path, ShipModels& models, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream fields(line);
    std::string kind;
    // A blank line fails the extraction, so kind[0] is read only when there is a word. A # starts
    // a comment only as the first character of the line's first word.
    if (!(fields >> kind) || kind[0] == '#') continue;
    // Fresh specs for every line: a key the line leaves out keeps the default from the struct and
    // cannot inherit a value from the line before.
    HullSpec hull;
    RigSpec rig;
    if (kind == "rate") {
      fields >> hull.rate;
    } else if (kind == "rig") {
      fields >> rig.name;
    } else {
      why = path + ":" + std::to_string(number) + ": a line is a rate or a rig";
      return false;
    }
    std::string pair;
    while (fields >> pair) {
      // The pairs are split at white space, so KEY=VALUE must be written without spaces round the
      // equals sign.
      const size_t eq = pair.find('=');
      if (eq == std::string::npos) {
        why = path + ":" + std::to_string(number) + ": " + pair + " is not KEY=VALUE";
        return false;
      }
      const std::string key = pair.substr(0, eq);
      const float v = std::stof(pair.substr(eq + 1));
      if (kind == "rate") {
        // A key that matches none of these names is skipped without an error. The counts are read
        // as floats and cut towards zero, so 2.9 decks become 2.
        if (key == "length") hull.length = v;
        else if (key == "beam") hull.beam = v;
        else if (key == "freeboard") hull.freeboard = v;
        else if (key == "bowsprit") hull.bowsprit = v;
        else if (key == "decks") hull.decks = static_cast<int>(v);
        else if (key == "ports") hull.ports = static_cast<int>(v);
        else if (key == "masts") hull.masts = static_cast<int>(v);
        else if (key == "stern") hull.stern = static_cast<int>(v);
      } else {
        if (key == "main") rig.main = v;
        else if (key == "fore") rig.fore = v;
        else if (key == "mizzen") rig.mizzen = v;
        else if (key == "yard") rig.yard = v;
        else if (key == "brace") rig.brace = v;
        else if (key == "spacing") rig.spacing = v;
      }
    }
    if (kind == "rate") {
      // The defaults of rate, length, beam and freeboard are all 0, so this also catches a line
      // that leaves one of them out. The other keys may be missing.
      if (hull.rate < 1 || hull.rate > 7 || hull.length <= 0 || hull.beam <= 0 || hull.freeboard <= 0) {
        why = path + ":" + std::to_string(number) + ": a rate needs its number, length, beam and freeboard";
        return false;
      }
      models.hulls.push_back(hull);
    } else {
      models.rigs.push_back(rig);
    }
  }
  return true;
}

namespace {

constexpr float kPi = 3.14159265f;
// BuildMast uses this both for the sails and for the boom and gaff that carry them, so the two
// stay together.
constexpr float kSwing = 28;  // degrees the booms stand off the middle line

// Ship's own axes (x forward, y to port, z up) to the world for a compass heading.
struct Placement {
  Vec3 forward, port;
  Vec3 origin;
  // World x points east and y north. Heading 0 gives forward (0, 1) and port (-1, 0); heading 90
  // gives forward (1, 0) and port (0, 1).
  explicit Placement(float heading, Vec3 at = {}) {
    const float h = heading * kPi / 180;
    forward = {std::sin(h), std::cos(h), 0};
    port = {-std::cos(h), std::sin(h), 0};
    origin = at;
  }
  Vec3 operator()(float x, float y, float z) const { return origin + forward * x + port * y + Vec3{0, 0, z}; }
};

// The hull's lines: breadth along the length (u -1 stern .. 1 stem), the rail's sheer and a
// raised quarterdeck, tumblehome above the waterline.
float HalfBreadth(const HullSpec& h, float u) {
  // Both halves give 1 at u = 0, so they meet amidships. Forward the breadth closes to 0 at the
  // stem; aft it ends at 0.66, which leaves a flat stern. A beam of 12 gives 6 amidships and 3.96
  // at the stern. The max keeps rounding from handing pow a negative base, which would give NaN.
  const float f = u >= 0 ? std::pow(std::max(0.0f, 1 - std::pow(u, 2.2f)), 0.6f)
                         : 0.66f + 0.34f * std::pow(std::max(0.0f, 1 - u * u), 0.5f);
  return h.beam / 2 * f;
}
// The sheer lifts both ends and the second term only the after half: a freeboard of 5 gives 5
// amidships, 5.5 at the stem and 6 at the stern.
float Rail(const HullSpec& h, float u) {
  return h.freeboard * (1 + 0.10f * u * u + (u < 0 ? 0.10f * -u : 0.0f));
}
// A factor on the breadth by height fraction: 0.93 at the waterline, 1 at 0.35, where both
// branches meet, and 0.84 at the rail.
float Tumblehome(float zf) {
  if (zf < 0.35f) return 0.93f + 0.07f * zf / 0.35f;
  return 1 - 0.16f * std::pow((zf - 0.35f) / 0.65f, 1.5f);
}
// How far the deck lies below the rail. BuildHull and DeckHeight both subtract it, which puts the
// mast feet on the drawn deck.
constexpr float kBulwarkHeight = 1.0f;

// zf is a fraction of the local rail height, not yards, so zf = 1 follows the sheer. side is 1 for
// port, -1 for starboard, and 0 gives a point on the middle line.
Vec3 HullPoint(const HullSpec& h, float u, float zf, float side) {
  const float z = zf * Rail(h, u);
  float x = u * h.length / 2;
  // The ramp is 0 up to u = 0.85 and 1 at the stem, and it scales with z: the waterline stays put,
  // while a point 6 yards up at the stem moves 2.1 forward.
  x += std::max(0.0f, (u - 0.85f) / 0.15f) * 0.35f * z;  // the stem rakes forward
  x -= std::max(0.0f, (-u - 0.9f) / 0.1f) * 0.18f * z;   // the stern leans aft
  return {x, side * HalfBreadth(h, u) * Tumblehome(zf), z};
}

// Offsets from amidships, positive forward. With a length of 50 and a spacing of 0.6, three masts
// stand at 15.5, -0.5 and -14.5 and two at 15 and -15; a single mast stands at 5 whatever the
// spacing.
float MastStation(const HullSpec& hull, const RigSpec& rig, int mast) {
  if (hull.masts == 1) return 0.10f * hull.length;
  if (hull.masts == 2) return (mast == 0 ? 0.5f : -0.5f) * rig.spacing * hull.length;
  const float half = rig.spacing / 2;
  return (mast == 0 ? half + 0.01f : mast == 1 ? -0.01f : -half + 0.01f) * hull.length;
}

float DeckHeight(const HullSpec& h, float x) { return Rail(h, x / (h.length / 2)) - kBulwarkHeight; }

Colour Shade(Colour base, const Sample& s, float ambient, float light) {
  static const Vec3 sun = Normalised({-0.55f, -0.45f, 0.70f});
  // The absolute value lights both faces of a surface alike, so the order of a quad's corners does
  // not matter for the shading and a sail seen from behind is not dark.
  const float d = std::abs(Dot(s.normal, sun));
  return Scale(base, ambient + light * d);
}

}  // namespace

// The meaning of s.s and s.t depends on the material and must agree with the corners set by the
// builders. Within a case later assignments paint over earlier ones.
Colour PaintShip(const Sample& s, const HullSpec& hull) {
  const Colour black{7, 7, 8}, ochre{45, 33, 13}, port{12, 5, 3}, copper{32, 17, 9};
  switch (s.material) {
    case kHullSide: {
      const float zf = s.t, x = s.s;
      Colour c = black;
      if (zf < 0.05f) c = copper;
      // The ports share the middle 80 per cent of the length: 10 ports on a length of 50 stand 4
      // yards apart.
      const float spacing = hull.length * 0.80f / static_cast<float>(hull.ports);
      for (int d = 0; d < hull.decks; ++d) {
        // Several decks spread evenly from 0.25 to 0.75 of the height, three of them at 0.25, 0.5
        // and 0.75. One deck has its own case because decks - 1 would divide by zero.
        const float centre = hull.decks == 1 ? 0.64f : 0.25f + 0.50f * static_cast<float>(d) / static_cast<float>(hull.decks - 1);
        const float half = hull.decks == 1 ? 0.12f : 0.085f;
        if (std::abs(zf - centre) < half) {
          c = ochre;
          const float along = (x + hull.length * 0.40f) / spacing;
          // A port fills the first 0.42 of its spacing, so ending the run 0.3 of a spacing early
          // keeps the last port whole and stops another from starting at the end.
          const bool inRun = x > -hull.length * 0.40f && x < hull.length * 0.40f - spacing * 0.3f;
          if (inRun && along - std::floor(along) < 0.42f && std::abs(zf - centre) < half * 0.62f) c = port;
        }
      }
      if (zf > 0.95f) c = Mix(ochre, black, 0.4f);  // the rail's moulding
      return Shade(c, s, 0.55f, 0.70f);
    }
    case kHullBlack:
      return Shade(black, s, 0.55f, 0.6f);
    case kBulwark:
      return Shade({36, 11, 7}, s, 0.6f, 0.5f);
    case kDeck: {
      // s.t is yards off the middle line here, so planks are a third of a yard wide. floor, unlike
      // a cast, keeps the fraction positive on the starboard side, where s.t is negative.
      const float seam = s.t * 3.0f - std::floor(s.t * 3.0f);
      Colour c = seam < 0.15f ? Colour{22, 15, 9} : Colour{35, 26, 16};
      // Gratings over the hatches along the middle line.
      const float along = s.s / hull.length;
      // One hatch is centred 16 per cent of the length forward of amidships, the other 10 per cent
      // aft; both are 2.2 yards wide.
      if (std::abs(s.t) < 1.1f && (std::abs(along - 0.16f) < 0.04f || std::abs(along + 0.10f) < 0.05f)) c = {18, 12, 7};
      return Shade(c, s, 0.65f, 0.45f);
    }
    case kStern: {
      Colour c = ochre;
      const float zf = s.t;
      for (int tier = 0; tier < hull.stern; ++tier) {
        // Dividing by stern + 1 keeps the tiers off both ends of the range: one tier lies at 0.71,
        // two at about 0.65 and 0.77. Levels stay above 0.52, so the black painted below 0.45 does
        // not cut into a window band.
        const float level = 0.52f + 0.38f * static_cast<float>(tier + 1) / static_cast<float>(hull.stern + 1);
        if (std::abs(zf - level) < 0.06f) {
          // Window and frame repeat every 1.3 yards across, with 0.6 of that as glass.
          const float across = s.s / 1.3f;
          c = (across - std::floor(across) < 0.6f && std::abs(zf - level) < 0.045f) ? Colour{10, 13, 20} : Colour{56, 47, 22};
        }
      }
      if (zf < 0.45f) c = zf < 0.05f ? copper : black;
      return Shade(c, s, 0.6f, 0.6f);
    }
    case kSpar:
      return Shade({38, 27, 13}, s, 0.55f, 0.6f);
    case kYard:
      return Shade({13, 10, 7}, s, 0.6f, 0.5f);
    case kTop:
      return Shade({22, 15, 8}, s, 0.6f, 0.5f);
    case kRope:
      return {17, 13, 9};
    case kFurled:
      return Shade({46, 43, 35}, s, 0.6f, 0.45f);
    case kSail:
    // An unlisted material is painted as sail.
    default: {
      Colour c{58, 55, 45};
      // Cloths are 0.9 yards wide with a darker seam. s.s can be negative where a sail's foot is
      // wider than its head, and floor keeps the pattern going there.
      const float cloth = s.s / 0.9f;
      if (cloth - std::floor(cloth) < 0.14f) c = Scale(c, 0.93f);
      // On square sails this is a stripe below the head. On sails from FlatSail t runs from 0 at
      // the rim to 0.5 in the middle, so the band follows the edges instead.
      if (s.t > 0.10f && s.t < 0.13f) c = Scale(c, 0.9f);  // a reef band
      const float weather = TileNoise(s.s * 0.4f + 3, s.t * 3 + s.position.z * 0.1f, 1000, 1000, 4);
      c = Scale(c, 0.93f + 0.1f * weather);
      return Shade(c, s, 0.74f, 0.36f);
    }
  }
}

// The hull is centred on the world origin, amidships at the waterline, which is also where
// MastFeet measures from.
void BuildHull(Scene& scene, const HullSpec& h, float heading) {
  const Placement to(heading);
  // The paint coordinates are taken from the ship's own axes before turning, so the ports and
  // planks stay in place at any heading.
  auto corner = [&](Vec3 local, float s, float t) { return Corner{to(local.x, local.y, local.z), s, t}; };
  constexpr int kAlong = 36, kUp = 8;
  for (int i = 0; i < kAlong; ++i) {
    const float u0 = -1 + 2.0f * static_cast<float>(i) / kAlong, u1 = -1 + 2.0f * static_cast<float>(i + 1) / kAlong;
    for (int j = 0; j < kUp; ++j) {
      const float z0 = static_cast<float>(j) / kUp, z1 = static_cast<float>(j + 1) / kUp;
      for (float side : {1.0f, -1.0f}) {
        const Vec3 a = HullPoint(h, u0, z0, side), b = HullPoint(h, u1, z0, side), c = HullPoint(h, u1, z1, side),
                   d = HullPoint(h, u0, z1, side);
        scene.Quad(corner(a, a.x, z0), corner(b, b.x, z0), corner(c, c.x, z1), corner(d, d.x, z1), kHullSide);
      }
    }
    // The inside of the bulwarks and the deck between them.
    const float d0 = Rail(h, u0) - kBulwarkHeight, d1 = Rail(h, u1) - kBulwarkHeight;
    for (float side : {1.0f, -1.0f}) {
      const Vec3 r0 = HullPoint(h, u0, 1, side), r1 = HullPoint(h, u1, 1, side);
      // The bulwark's foot comes in to 0.94 of the rail's breadth. The deck below uses the same
      // factor and heights, so the two share an edge.
      const Vec3 i0{r0.x, r0.y * 0.94f, d0}, i1{r1.x, r1.y * 0.94f, d1};
      scene.Quad(corner(r0, 0, 0), corner(r1, 0, 0), corner(i1, 0, 0), corner(i0, 0, 0), kBulwark);
    }
    const Vec3 p0 = HullPoint(h, u0, 1, 1), p1 = HullPoint(h, u1, 1, 1);
    const Vec3 a{p0.x, p0.y * 0.94f, d0}, b{p1.x, p1.y * 0.94f, d1}, c{p1.x, -p1.y * 0.94f, d1}, d{p0.x, -p0.y * 0.94f, d0};
    scene.Quad(corner(a, a.x, a.y), corner(b, b.x, b.y), corner(c, c.x, c.y), corner(d, d.x, d.y), kDeck);
  }
  // The stern, with its tiers of windows.
  for (int j = 0; j < kUp * 2; ++j) {
    // Closes the flat end that HalfBreadth leaves at u = -1. s is yards across here, as the window
    // pattern needs.
    const float z0 = static_cast<float>(j) / (kUp * 2), z1 = static_cast<float>(j + 1) / (kUp * 2);
    const Vec3 a = HullPoint(h, -1, z0, 1), b = HullPoint(h, -1, z0, -1), c = HullPoint(h, -1, z1, -1),
               d = HullPoint(h, -1, z1, 1);
    scene.Quad(corner(a, a.y, z0), corner(b, b.y, z0), corner(c, c.y, z1), corner(d, d.y, z1), kStern);
  }
  // The bowsprit, steeving up from the stem.
  const Vec3 stem = HullPoint(h, 1, 0.9f, 0);
  // In radians, about 19 degrees. BuildMast repeats the value for the head sails' tacks, so change
  // both together. A bowsprit of 20 reaches 18.9 forward and 6.5 up.
  const float steeve = 0.33f;
  // The heel starts 2 yards inside the stem so that the spar overlaps the hull, while its length
  // is counted from the stem.
  const Vec3 base{stem.x - 2.0f, 0, stem.z};
  const Vec3 tip{stem.x + h.bowsprit * std::cos(steeve), 0, stem.z + h.bowsprit * std::sin(steeve)};
  const Vec3 bw = to(base.x, 0, base.z), tw = to(tip.x, 0, tip.z);
  scene.Spar(bw, tw, 0.55f, 0.22f, kSpar);
  // The head: a dark knee under the bowsprit.
  const Vec3 k0 = HullPoint(h, 1, 0.2f, 0), k1 = HullPoint(h, 1, 0.85f, 0);
  const Vec3 k2{k1.x + 2.2f, 0, k1.z - 0.3f};
  scene.Triangle(corner(k0, 0, 0), corner(k1, 0, 0), corner(k2, 0, 0), kHullBlack);
}

std::vector<Vec3> MastFeet(const HullSpec& hull, const RigSpec& rig, float heading) {
  const Placement to(heading);
  std::vector<Vec3> feet;
  // The position in the result is the mast number that MastStation and BuildMast take.
  for (int m = 0; m < hull.masts; ++m) {
    const float x = MastStation(hull, rig, m);
    feet.push_back(to(x, 0, DeckHeight(hull, x)));
  }
  return feet;
}

namespace {

// A square sail hanging from a yard: head at `top` spread `headSpread` a side, foot at
// `bottom` spread `footSpread`, braced by `brace` degrees, bellied forward.
void SquareSail(Scene& scene, const Placement& to, float top, float bottom, float headSpread, float footSpread,
                float brace, float belly) {
  const float b = brace * kPi / 180;
  // With brace 0 the yard lies straight across. A positive brace swings its port end forward: 25
  // degrees gives (0.42, 0.91). ahead is square to the yard, so the belly turns with it.
  const Vec3 yard{std::sin(b), std::cos(b), 0}, ahead{std::cos(b), -std::sin(b), 0};
  constexpr int kAcross = 8, kDown = 6;
  auto point = [&](int i, int j) {
    const float v = static_cast<float>(i) / kAcross, w = static_cast<float>(j) / kDown;
    const float spread = headSpread + (footSpread - headSpread) * w;
    const float across = (v * 2 - 1) * spread;
    const float z = top + (bottom - top) * w;
    // Across, the belly is 0 at both side edges. Downwards it is about 0.55 of full at the head,
    // full a little above half way, and 0.35 at the foot, which therefore still stands forward of
    // the yard.
    const float bulge = belly * std::sin(kPi * v) * (0.35f + 0.65f * std::sin(kPi * std::min(1.0f, w * 0.9f + 0.1f)));
    const Vec3 local = yard * across + ahead * bulge;
    // s counts from the starboard end of the head, so the cloths run straight down while the sail
    // widens past them.
    return Corner{to(local.x, local.y, z), across + headSpread, w};
  };
  for (int i = 0; i < kAcross; ++i) {
    for (int j = 0; j < kDown; ++j) scene.Quad(point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1), kSail);
  }
}

// A studding sail set outboard of a square sail's leech, on the side `side` (1 port).
void StuddingSail(Scene& scene, const Placement& to, float top, float bottom, float innerTop, float innerBottom,
                  float width, float side, float brace) {
  const float b = brace * kPi / 180;
  const Vec3 yard{std::sin(b), std::cos(b), 0}, ahead{std::cos(b), -std::sin(b), 0};
  auto at = [&](float across, float z, float s, float t) {
    // Set 0.4 forward of the yard's line, and side mirrors it to the other end of the yard.
    const Vec3 p = yard * (side * across) + ahead * 0.4f;
    return Corner{to(p.x, p.y, z), s, t};
  };
  scene.Quad(at(innerTop, top, 0, 0), at(innerTop + width, top, width, 0), at(innerBottom + width, bottom, width, 1),
             at(innerBottom, bottom, 0, 1), kSail);
}

// spread is half the yard's length. The direction is worked out as in SquareSail, so the head of
// the sail lies along the spar.
void Yard(Scene& scene, const Placement& to, float z, float spread, float brace) {
  const float b = brace * kPi / 180;
  const Vec3 yard{std::sin(b), std::cos(b), 0};
  scene.Spar(to(yard.x * -spread, yard.y * -spread, z), to(yard.x * spread, yard.y * spread, z), 0.22f, 0.22f, kYard);
}

// A fore-and-aft sail given by its corners in the ship's axes (x forward, z up).
// Fore-and-aft sails stand swung off to leeward by `swing` degrees, so that they show from
// ahead and astern as well.
void FlatSail(Scene& scene, const Placement& to, std::vector<Vec3> corners, float belly, float swing) {
  const float turn = swing * kPi / 180;
  for (Vec3& c : corners) {
    // A positive swing takes points abaft the mast to starboard: x = -10 at 28 degrees becomes
    // (-8.8, -4.7). Points ahead of the mast need a negative swing to go to the same side.
    c = {c.x * std::cos(turn) - c.y * std::sin(turn), c.x * std::sin(turn) + c.y * std::cos(turn), c.z};
  }
  auto at = [&](Vec3 p, float s, float t) { return Corner{to(p.x, p.y, p.z), s, t}; };
  Vec3 centre{};
  for (const Vec3& c : corners) centre = centre + c * (1.0f / static_cast<float>(corners.size()));
  // Added after the turn, so it acts along the ship's own y; a negative belly fills to starboard.
  centre.y += belly;  // filled out to leeward
  for (size_t i = 0; i < corners.size(); ++i) {
    // A fan round the centre, so the corners must be listed in order round the edge. The modulo
    // joins the last to the first, and the same loop serves three or four corners.
    const Vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
    scene.Triangle(at(a, a.x, 0), at(b, b.x, 0), at(centre, centre.x, 0.5f), kSail);
  }
}

}  // namespace

void BuildMast(Scene& scene, const RigSpec& rig, const HullSpec& hull, int mast, int setting, Vec3 foot,
               float heading, float fullness, bool shrouds) {
  const bool cutter = hull.masts == 1;
  const bool aftMast = (hull.masts == 3 && mast == 2) || (hull.masts == 2 && mast == 1);
  // Scales both height and yards. The main mast and a cutter's mast take 1, and a brig's second
  // mast takes the mizzen factor. A main of 40 and a fore of 0.9 give H = 36.
  const float factor = cutter ? 1.0f : mast == 0 ? rig.fore : (mast == 2 || hull.masts == 2) ? rig.mizzen : 1.0f;
  const float H = rig.main * factor, Y = rig.yard * factor;
  const Placement to(heading, foot);
  const float brace = rig.brace;
  // Masts: lower mast, top, topmast, topgallant mast.
  scene.Spar(to(0, 0, -1), to(0, 0, 0.44f * H), 0.5f, 0.42f, kSpar);
  // Each upper section starts below the end of the one under it, as 0.40 against 0.44, so the mast
  // shows no gap. The top sits within that first overlap.
  scene.Spar(to(0, 0, 0.40f * H), to(0, 0, 0.74f * H), 0.34f, 0.28f, kSpar);
  scene.Spar(to(0, 0, 0.72f * H), to(0, 0, H), 0.22f, 0.14f, kSpar);
  const float topZ = 0.43f * H;
  scene.Quad({to(-1.4f, -1.6f, topZ)}, {to(1.2f, -1.6f, topZ)}, {to(1.2f, 1.6f, topZ)}, {to(-1.4f, 1.6f, topZ)}, kTop);
  if (shrouds) {
    // Lower shrouds from the top down to the channels abreast the mast, topmast shrouds to
    // the edge of the top.
    const float channel = hull.beam / 2 * 0.92f;
    for (float side : {1.0f, -1.0f}) {
      for (int k = 0; k < 3; ++k) {
        // The feet step aft by 1.1 yards each: 0.6, 1.7 and 2.8 abaft the mast.
        scene.Line(to(-0.2f, side * 1.2f, topZ), to(-0.6f - 1.1f * static_cast<float>(k), side * channel, 0.6f), 0.45f, kRope);
      }
      scene.Line(to(0, side * 0.3f, 0.72f * H), to(-0.8f, side * 1.5f, topZ), 0.4f, kRope);
    }
  }
  const float belly = 0.14f * Y * fullness;
  if (!cutter) {
    // Yards: course (crossjack on the mizzen), topsail, topgallant, royal.
    const float course = 0.38f * H, topsail = 0.65f * H, topgallant = 0.85f * H, royal = 0.97f * H;
    Yard(scene, to, course, Y, brace);
    Yard(scene, to, topsail, 0.78f * Y, brace);
    // The lower three yards are drawn in every setting, so under fighting sail the topgallant yard
    // stays up bare.
    Yard(scene, to, topgallant, 0.56f * Y, brace);
    if (setting == 0) Yard(scene, to, royal, 0.40f * Y, brace);
    const bool carriesCourse = !aftMast;
    if (carriesCourse && setting < 2) SquareSail(scene, to, course, 0.10f * H, Y, Y * 1.02f, brace, belly);
    if (carriesCourse && setting == 2) {
      const float b = brace * kPi / 180;
      const Vec3 yard{std::sin(b), std::cos(b), 0};
      scene.Spar(to(-yard.x * Y * 0.9f, -yard.y * Y * 0.9f, course - 0.6f),
                 to(yard.x * Y * 0.9f, yard.y * Y * 0.9f, course - 0.6f), 0.55f, 0.55f, kFurled);
    }
    // The foot stops just above the yard below and is slightly narrower than it, 0.98 Y over a
    // yard of Y. The topgallant and royal follow the same pattern.
    SquareSail(scene, to, topsail, course + 0.6f, 0.78f * Y, 0.98f * Y, brace, belly * 0.9f);
    if (setting < 2) SquareSail(scene, to, topgallant, topsail + 0.4f, 0.56f * Y, 0.76f * Y, brace, belly * 0.7f);
    if (setting == 0) SquareSail(scene, to, royal, topgallant + 0.3f, 0.40f * Y, 0.54f * Y, brace, belly * 0.5f);
    // Full sail spreads studding sails beside the topsails and topgallants of the fore and
    // main masts.
    if (setting == 0 && carriesCourse) {
      for (float side : {1.0f, -1.0f}) {
        // The inner edge repeats the spreads of the sail beside it, so change these numbers
        // together with the SquareSail calls above.
        StuddingSail(scene, to, topsail, course + 0.6f, 0.78f * Y, 0.98f * Y, 0.2f * Y, side, brace);
        StuddingSail(scene, to, topgallant, topsail + 0.4f, 0.56f * Y, 0.76f * Y, 0.16f * Y, side, brace);
      }
    }
  }
  // The fore-and-aft sail abaft the aftermost mast (a ship's spanker, a brig's or a
  // cutter's mainsail).
  if (aftMast || cutter) {
    const float boom = cutter ? 1.9f * Y : aftMast && hull.masts == 2 ? 1.4f * Y : 1.1f * Y;
    // A cutter under fighting sail keeps its mainsail but lowers it, from 0.62 to 0.45 of the
    // mast.
    const float luffTop = cutter ? (setting == 2 ? 0.45f : 0.62f) * H : 0.50f * H;
    const float gaff = boom * 0.62f;
    if (!cutter || setting >= 0) {
      // Ship and brig take this sail in for setting 2, though the boom and gaff below are still
      // drawn.
      if (setting < 2 || cutter) {
        FlatSail(scene, to, {{-0.6f, 0, 0.09f * H}, {-0.6f, 0, luffTop}, {-gaff * 0.85f, 0, luffTop + gaff * 0.5f},
                             {-boom, 0, 0.11f * H}},
                 -0.06f * boom, kSwing);
      }
    }
    const float sw = kSwing * kPi / 180;
    // Repeats the turn FlatSail makes, for points on the middle line, so that the boom and gaff
    // lie along the sail's edges.
    auto swung = [&](float x, float z) { return to(x * std::cos(sw), x * std::sin(sw), z); };
    scene.Spar(swung(-0.5f, 0.09f * H), swung(-boom, 0.11f * H), 0.22f, 0.16f, kYard);
    scene.Spar(swung(-0.5f, luffTop), swung(-gaff * 0.85f, luffTop + gaff * 0.5f), 0.2f, 0.14f, kYard);
    if (cutter && setting == 0) {
      FlatSail(scene, to, {{-0.4f, 0, luffTop + 0.8f}, {-0.3f, 0, 0.96f * H}, {-gaff * 0.8f, 0, luffTop + gaff * 0.5f}},
               -0.03f * boom, kSwing);
    }
  }
  // Head sails from the fore mast to the bowsprit.
  if (mast == 0) {
    // Distances here count from the fore mast, because to() places x = 0 at its foot.
    const float bowX = hull.length / 2 - MastStation(hull, rig, 0) + 1.0f;
    const float deck = foot.z;
    const float steeve = 0.33f;
    auto along = [&](float f) {
      // f runs along the bowsprit from 0 at the stem end to 1 at the tip. The deck height is taken
      // off because to() adds foot.z back.
      return Vec3{bowX - 2 + hull.bowsprit * f * std::cos(steeve), 0, hull.freeboard * 0.9f - deck + hull.bowsprit * f * std::sin(steeve) + 1.0f};
    };
    // Fewer jibs means the outer ones go first, since the arrays run from the innermost outwards.
    const int jibs = setting == 0 ? 3 : setting == 1 ? 2 : 1;
    const float heads[3] = {0.60f, 0.78f, 0.92f}, tacks[3] = {0.25f, 0.65f, 1.0f};
    for (int k = 0; k < jibs; ++k) {
      const Vec3 head{0.8f, 0, heads[k] * H};
      const Vec3 tack = along(tacks[k]);
      // The clew comes back to 0.45 of the tack's distance from the mast, and each further jib
      // lifts it by another 0.04 H.
      const Vec3 clew{tack.x * 0.45f, 0, tack.z + 0.10f * H + k * 0.04f * H};
      // The negative swing sends these sails, which lie ahead of the mast, to starboard like the
      // boom.
      FlatSail(scene, to, {head, tack, clew}, -0.05f * Y, -kSwing * 0.5f);
      scene.Line(to(head.x, head.y, head.z), to(tack.x, tack.y, tack.z), 0.35f, kRope);
    }
  }
}

}  // namespace board
