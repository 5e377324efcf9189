#pragma once
// Inside the layer: putting the display palette back to black for tests.
namespace platform {
void ResetPaletteForTest();
}
