// requests.h -- the three move requests and the revolve's legality test
//
// A request does nothing, silently, while any piece moves; otherwise it picks
// its pieces by a geometric test and starts the move on each.
#pragma once

class Cube;

void DoActionCubeRotateUp(int angle);       // turns the pieces wholly at z >= 0
void DoActionCubeRotateBottom(int angle);   // turns the pieces wholly at z <= 0
void DoActionCubeRevolve();                 // half turn about X of the pieces wholly at x >= 0
bool CanRevolveCube();                      // snaps near-plane x onto 0; true when exactly 8 pieces border the cut

// One piece's legality tests; each traces its vertices while DebugPrint is on.
bool AtEdge(Cube& cube);                    // snaps x within 0.01 of 0 onto 0; true with exactly 4 on the plane
bool CanRevolve(const Cube& cube);          // no vertex at x < 0
bool IsUpperLevel(const Cube& cube);        // no vertex at z < 0
bool IsBottomLevel(const Cube& cube);       // no vertex at z > 0

constexpr double CutPlaneTolerance = 0.01;  // the only tolerance of the system; both bounds exclusive
