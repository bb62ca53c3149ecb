// animation.cpp -- per-frame stepping of turns and revolves
#include "moves/animation.h"

#include <cstdio>   // printf: trace messages

#include "diag/trace.h"
#include "model/cube.h"

int SpeedIndex    = 0;
int SelectedSpeed = 2;
int MoveSpeed     = 2;

void SelectSpeedIndex(int index)
{
    SpeedIndex = index;
    SelectedSpeed = SpeedTable[SpeedIndex];
}


void UpdateCubes()
{
    // A speed chosen during a move waits until no piece moves; then no piece
    // has a step to take either.
    if (!AnyCubeMoving()) {
        MoveSpeed = SelectedSpeed;
        return;
    }
    ForEachCubeUnrolled([](Cube& cube) {
        if (cube.State.bMove)       // AnimateCube's own first test, here where it is cheap
            AnimateCube(cube);
    });
}

// A revolve reads its step every frame; the latch keeps it fixed meanwhile.
void AnimateCube(Cube& cube)
{
    if (!cube.State.bMove)
        return;
    if (cube.State.DoRevolve)
        RevolveStep(cube, MoveSpeed);
    if (cube.State.DoRotate)
        RotateStep(cube, static_cast<int>(cube.State.ChangeRotateAngle));
}

// The step of a turn is fixed here: exactly +MoveSpeed or -MoveSpeed for +30 or -30.
void BeginRotate(Cube& cube, float angle)
{
    if (DebugPrint) printf("BeginRotate Angle:%d \n", static_cast<int>(angle));
    cube.State.DoRotate = 1;
    cube.State.bMove = 1;
    cube.State.bAnim = 1;
    cube.State.CurrentRotateAngle = 0.0f;
    cube.State.ChangeRotateAngle = static_cast<float>(angle / 15.0 * MoveSpeed / 2.0);
    cube.State.TargetRotateAngle = angle;
}

void BeginRevolve(Cube& cube)
{
    if (DebugPrint) printf("BeginRevolve\n");
    cube.State.DoRevolve = 1;
    cube.State.bMove = 1;
    cube.State.bAnim = 1;
    cube.State.CurrentRevolveAngle = 0.0f;
    cube.State.TargetRevolveAngle = 180.0f;
}

// Angles are whole degrees, so the end test compares exactly.
void RotateStep(Cube& cube, int step)
{
    if (!cube.State.bMove)
        return;
    const double current = cube.State.CurrentRotateAngle;
    const double target = cube.State.TargetRotateAngle;
    if (DebugPrint && static_cast<int>(cube.State.CurrentRotateAngle) % 3 == 0)
        printf("Rotate Check (F %5d) No.%d Type.%d %f == %f \n", cube.Frame, cube.No, cube.Type, current, target);
    if (cube.State.CurrentRotateAngle == cube.State.TargetRotateAngle) {
        // No newline: the next console text continues on this line.
        if (DebugPrint) printf("Rotate End No.%d Type.%d (F %5d) No.%d Type.%d %f == %f ", cube.No, cube.Type, cube.Frame, cube.No, cube.Type, current, target);
        cube.State.bMove = 0;
        cube.State.bAnim = 0;
        cube.State.DoRotate = 0;
        return;
    }
    cube.State.CurrentRotateAngle = static_cast<float>(current + step);
    cube.RotateAllXY(step);
}

void RevolveStep(Cube& cube, int step)
{
    if (!cube.State.bMove)
        return;
    const double current = cube.State.CurrentRevolveAngle;
    const double target = cube.State.TargetRevolveAngle;
    const int phase = static_cast<int>(cube.State.CurrentRevolveAngle) % 30;
    if (DebugPrint && -5 <= phase && phase < 5)
        printf("Revolve Check (F %5d) No.%d Type.%d %f == %f \n", cube.Frame, cube.No, cube.Type, current, target);
    if (cube.State.CurrentRevolveAngle == cube.State.TargetRevolveAngle) {
        if (DebugPrint) printf("Revolve End (F %5d) No.%d Type.%d %f == %f \n", cube.Frame, cube.No, cube.Type, current, target);
        cube.State.bMove = 0;
        cube.State.bAnim = 0;
        cube.State.DoRevolve = 0;
        return;
    }
    cube.RotateAllYZ(step);
    cube.State.CurrentRevolveAngle = static_cast<float>(current + step);
}
