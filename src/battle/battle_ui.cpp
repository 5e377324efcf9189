/*
 * Keeps the installed BattleUi, with silent standing in when there is none.
 */
#include "battle/battle_ui.h"

namespace {
BattleUi silent;
BattleUi* installed = nullptr;
}  // namespace

BattleUi& Ui() { return installed ? *installed : silent; }

void InstallUi(BattleUi* ui) { installed = ui; }

BattleUi* InstalledUi() { return installed; }
