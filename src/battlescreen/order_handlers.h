#pragma once
// The orders the player gives from the command panel for the current ship: computer control
// of gunnery and helm, the grapple order, the sails, and per broadside the shot, the active
// side with its target, the aim and the range. Each handler changes the ship's record in
// place; what it shows or asks of the screen goes through an OrdersView.
#include <cstdint>
#include <string>

struct SHIPCLASS;
struct BroadsideOrder;

// Panel ids of the battle screen.
inline constexpr int kIdGunneryControl = 3;
inline constexpr int kIdHelmControl = 4;
inline constexpr int kIdRake = 7;
inline constexpr int kIdGrapple = 8;
inline constexpr int kIdPortShot = 11;
inline constexpr int kIdStbdShot = 12;
inline constexpr int kIdPortGun = 13;
inline constexpr int kIdStbdGun = 14;
inline constexpr int kIdHullAim = 15;
inline constexpr int kIdRiggingAim = 16;
inline constexpr int kIdRangeBall = 17;
inline constexpr int kIdRangeText = 18;
inline constexpr int kIdTopSail = 20;
inline constexpr int kIdMidSail = 21;
inline constexpr int kIdBotSail = 22;

// The longest range of a shot type in yards: round 2000, chain 600, double and grape 200.
int16_t ShotRange(int shotType);

// What the order handlers ask of the battle screen. The defaults do nothing.
class OrdersView {
 public:
  virtual ~OrdersView() = default;
  virtual void PlayEffect(int effect) {}
  virtual void RefreshBoard() {}
  virtual void WaitForRelease() {}
  virtual void ArrowCursor() {}
  virtual void UpdateInfo(int ship, int part) {}
  // Whether the panel button of the id fires for this key (a press, or its hot key).
  virtual bool ButtonFires(int id, int key) { return true; }
  // The Grapple and Rake buttons shown pressed or released.
  virtual void ShowGrappleButton(bool pressed) {}
  virtual void ShowRakeButton(bool pressed) {}
  virtual bool IsShipInView(int ship) { return true; }
  virtual void CenterOnShip(int ship) {}
  // The mouse pointer goes just above the ship on the board.
  virtual void PointAtShip(int ship) {}
  virtual void ShowAimPicture(int aim) {}
  // The interactive range orders of the active broadside.
  virtual void DragGunRange() {}
  virtual void EnterGunRange() {}
};

// Orders allowed: the battle runs and the current ship belongs to the side giving orders.
bool OrdersAllowed();

// The rule check and handler of one panel id for the current ship (ids 3, 4, 7, 8, 11..18,
// 20..22); other ids do nothing.
void HandlePanelOrder(int id, int buttons, int key, OrdersView& view);

void ToggleGrapple(int ship, OrdersView& view);
void SetSails(SHIPCLASS& ship, int id, OrdersView& view);
// 1 when the active broadside changed.
int SelectBroadside(int ship, int id, OrdersView& view);
void SelectShot(int ship, int id, int buttons, OrdersView& view);
void SetAim(SHIPCLASS& ship, int id, OrdersView& view);
// The order of the ship's active broadside.
BroadsideOrder& ActiveOrder(SHIPCLASS& ship);

// The range field of the active broadside while it is typed in. The field's editor applies
// each key to `text` first; RangeKey then reads the value.
struct RangeEntry {
  RangeEntry(int16_t range, int16_t maxRange);
  // True when the key ends the entry (Enter or Esc).
  bool RangeKey(int key);
  // A press outside the field ends the entry with what was typed.
  void ClickOutside();
  // The final range, never above the maximum.
  int16_t Result() const;

  int16_t start, max, value;
  std::string text;
};

// The range set by dragging on the scale at screen x (481 longest, 572 none).
int16_t DraggedRange(int x, int16_t maxRange);
