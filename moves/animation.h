// animation.h -- the move speed and the per-frame stepping of moves
//
// Speeds are whole degrees per frame. A move of k steps ends in its frame
// k + 1, which only finds the target reached; the pieces' state flags are the
// only lock against overlapping moves.
#pragma once

#include "model/cube.h"     // Cubes: AnyCubeMoving looks at them inline

// ---- speed model ----
constexpr int SpeedTable[] = {1, 2, 3, 5, 10, 15, 30};  // the divisors of 30; each divides 180
constexpr int SpeedCount = static_cast<int>(sizeof SpeedTable / sizeof SpeedTable[0]);

extern int SpeedIndex;      // index into SpeedTable of the speed last chosen by a key
extern int SelectedSpeed;   // pending speed; MoveSpeed takes it over between moves
extern int MoveSpeed;       // speed in effect; written only by UpdateCubes

void SelectSpeedIndex(int index);   // SpeedIndex = index; SelectedSpeed its table entry

// ---- one piece's move ----
void BeginRotate(Cube& cube, float angle);  // a turn by angle, at MoveSpeed degrees a frame
void BeginRevolve(Cube& cube);              // a revolve of 180 degrees
void AnimateCube(Cube& cube);               // the frame's step of its move, if it takes part in one
void RotateStep(Cube& cube, int step);      // the turn's end test, else step degrees about Z
void RevolveStep(Cube& cube, int step);     // the revolve's end test, else step degrees about X

// ---- the whole puzzle ----
// Some piece has bMove or bAnim set; inline, since several steps ask every frame.
inline bool AnyCubeMoving()
{
    return AnyCubeUnrolled([](const Cube& cube) { return cube.State.bMove || cube.State.bAnim; });
}
void UpdateCubes();         // once per frame: the speed latch, then one step of every moving piece

// ---- a sequence of moves ----
// Its next move is due: no piece moves and no new speed waits. Held one frame
// at rest while SelectedSpeed differs from MoveSpeed, UpdateCubes takes the
// new speed over, as between two keys a frame apart.
bool SequenceMoveDue();
