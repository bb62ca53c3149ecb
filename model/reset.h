// reset.h -- the solved start position
#pragma once

void ResetCubes();          // rebuilds all 16 pieces solved; drops any running move
void ClearCubeStates();     // zeroes every piece's animation state and Frame; keeps geometry
