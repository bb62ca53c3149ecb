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

// The trace lines of the steps, apart from the stepping itself.
static void TraceRotateCheck(const Cube& cube)
{
    if (static_cast<int>(cube.State.CurrentRotateAngle) % 3 == 0)
        printf("Rotate Check (F %5d) No.%d Type.%d %f == %f \n", cube.Frame, cube.No, cube.Type,
               static_cast<double>(cube.State.CurrentRotateAngle), static_cast<double>(cube.State.TargetRotateAngle));
}

// No newline: the next console text continues on this line.
static void TraceRotateEnd(const Cube& cube)
{
    printf("Rotate End No.%d Type.%d (F %5d) No.%d Type.%d %f == %f ", cube.No, cube.Type, cube.Frame, cube.No, cube.Type,
           static_cast<double>(cube.State.CurrentRotateAngle), static_cast<double>(cube.State.TargetRotateAngle));
}

static void TraceRevolveCheck(const Cube& cube)
{
    const int phase = static_cast<int>(cube.State.CurrentRevolveAngle) % 30;
    if (-5 <= phase && phase < 5)
        printf("Revolve Check (F %5d) No.%d Type.%d %f == %f \n", cube.Frame, cube.No, cube.Type,
               static_cast<double>(cube.State.CurrentRevolveAngle), static_cast<double>(cube.State.TargetRevolveAngle));
}

static void TraceRevolveEnd(const Cube& cube)
{
    printf("Revolve End (F %5d) No.%d Type.%d %f == %f \n", cube.Frame, cube.No, cube.Type,
           static_cast<double>(cube.State.CurrentRevolveAngle), static_cast<double>(cube.State.TargetRevolveAngle));
}

// Angles are whole degrees, so the end test compares exactly. floats: the piece's (FloatVerticesOf).
static void RotateStepOf(Cube& cube, int step, FloatPoint* floats)
{
    if (!cube.State.bMove)
        return;
    if (DebugPrint) TraceRotateCheck(cube);
    if (cube.State.CurrentRotateAngle == cube.State.TargetRotateAngle) {
        if (DebugPrint) TraceRotateEnd(cube);
        cube.State.bMove = 0;
        cube.State.bAnim = 0;
        cube.State.DoRotate = 0;
        return;
    }
    cube.State.CurrentRotateAngle = static_cast<float>(static_cast<double>(cube.State.CurrentRotateAngle) + step);
    cube.RotateAllXY(step, floats);
}

static void RevolveStepOf(Cube& cube, int step, FloatPoint* floats)
{
    if (!cube.State.bMove)
        return;
    if (DebugPrint) TraceRevolveCheck(cube);
    if (cube.State.CurrentRevolveAngle == cube.State.TargetRevolveAngle) {
        if (DebugPrint) TraceRevolveEnd(cube);
        cube.State.bMove = 0;
        cube.State.bAnim = 0;
        cube.State.DoRevolve = 0;
        return;
    }
    cube.RotateAllYZ(step, floats);
    cube.State.CurrentRevolveAngle = static_cast<float>(static_cast<double>(cube.State.CurrentRevolveAngle) + step);
}

// A revolve reads its step every frame; the latch keeps it fixed meanwhile.
static void StepMovingCube(Cube& cube, FloatPoint* floats)
{
    if (cube.State.DoRevolve)
        RevolveStepOf(cube, MoveSpeed, floats);
    if (cube.State.DoRotate)
        RotateStepOf(cube, static_cast<int>(cube.State.ChangeRotateAngle), floats);
}

void UpdateCubes()
{
    // A speed chosen during a move waits until no piece moves; then no piece
    // has a step to take either.
    if (!AnyCubeMoving()) {
        MoveSpeed = SelectedSpeed;
        return;
    }
    // Written out, every piece's address is known here, and with it its floats.
    ForEachCubeUnrolled([](Cube& cube) {
        if (cube.State.bMove)       // AnimateCube's own first test, here where it is cheap
            StepMovingCube(cube, FloatVerticesOf(cube));
    });
}

void AnimateCube(Cube& cube)
{
    if (cube.State.bMove)
        StepMovingCube(cube, FloatVerticesOf(cube));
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

void RotateStep(Cube& cube, int step)
{
    RotateStepOf(cube, step, FloatVerticesOf(cube));
}

void RevolveStep(Cube& cube, int step)
{
    RevolveStepOf(cube, step, FloatVerticesOf(cube));
}
