#pragma once
// Fields of fire: the direction table that pushes hull corners outward.

void InitDirectionTable();
