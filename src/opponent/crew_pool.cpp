// Placing a computer ship's free men on its stations.
#include <cmath>

#include "battle/ai_vals.h"
#include "battle/ship.h"
#include "services/error.h"

namespace {

// The index of a station code in the ship's crew arrays, -1 for no station.
int StationIndex(int station) {
  switch (station) {
    case STATION_GUNS: return 0;
    case STATION_MELEE: return 1;
    case STATION_SAILS: return 2;
    case STATION_REPAIRS: return 3;
    default: return -1;
  }
}

bool AllFree(int amount) { return amount == -1 || amount == -2; }

}  // namespace

// The target is a share of the original crew, rounded up, less the men already posted. For 25
// percent of 130 men that is 33; with 20 posted the need is 13. The result is 0 when the share is
// already met and -1 when the pool cannot cover the need.
int NeedToAddForPctg(CrewPool& pool, int station, int percent) {
  const int index = StationIndex(station);
  if (index < 0) {
    ErrorExit(1, "Called NeedToAddForPctg with an illegal where value (%X)\n", station);
    return 0;
  }
  const SHIPCLASS& s = *pool.ship;
  const int wanted = static_cast<int>(std::ceil(percent * 0.01 * s.original.crew));
  const int need = wanted - s.stationMen[index];
  if (need < 1) return 0;
  if (pool.freeCrew < need) return -1;
  return need;
}

int AddCrewMembers(CrewPool& pool, int station, int n) {
  const int index = StationIndex(station);
  if (index < 0) {
    ErrorExit(1, "Called AddCrewMembers with an illegal where value (%X)\n", station);
    return 0;
  }
  // The codes for all free men become a real number first, so the test against the pool below
  // cannot refuse them. A larger request is refused whole: nobody moves.
  if (AllFree(n)) n = pool.freeCrew;
  if (pool.freeCrew <= 0) return 0;
  if (n > pool.freeCrew) return -1;
  SHIPCLASS& s = *pool.ship;
  s.stationMen[index] = static_cast<int16_t>(s.stationMen[index] + n);
  pool.freeCrew = static_cast<int16_t>(pool.freeCrew - n);
  UpdateCrewPctg(s);
  return 1;
}

// Posts men for the larger share that the pool can cover. With needs of 5 and -1 it posts 5; with
// -1 for both it posts nobody. When the first share is already met, the second is not tried.
int CrewPool::EnsurePctg(int station, int first, int second) {
  if (freeCrew > 0) {
    int amount = 0;
    if (AllFree(first) || AllFree(second)) {
      amount = freeCrew;
    } else if (first == second) {
      amount = NeedToAddForPctg(*this, station, first);
    } else {
      const int a = NeedToAddForPctg(*this, station, first);
      const int b = a != 0 ? NeedToAddForPctg(*this, station, second) : 0;
      amount = a > b ? a : b;
    }
    if (amount > 0 && AddCrewMembers(*this, station, amount) < 0)
      ErrorExit(1, "Told to add more than has! NOT POSSIBLE!!!\n");
  }
  const int index = StationIndex(station);
  if (index < 0) return 0;
  // The result answers for the first share alone. Shares are held in tenths, so 257 counts as 25.
  return ship->stationShare[index] / 10 >= first ? 1 : 0;
}
