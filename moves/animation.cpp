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

// Angles are whole degrees, so the end test compares exactly: at the target
// the turn ends, else it turns by step. floats: the piece's (FloatVerticesOf).
static void TurnOrEndRotate(Cube& cube, int step, FloatPoint* floats)
{
    if (cube.State.CurrentRotateAngle == cube.State.TargetRotateAngle) {
        cube.State.bMove = 0;
        cube.State.bAnim = 0;
        cube.State.DoRotate = 0;
        return;
    }
    cube.State.CurrentRotateAngle = static_cast<float>(static_cast<double>(cube.State.CurrentRotateAngle) + step);
    cube.RotateAllXY(step, floats);
}

static void TurnOrEndRevolve(Cube& cube, int step, FloatPoint* floats)
{
    if (cube.State.CurrentRevolveAngle == cube.State.TargetRevolveAngle) {
        cube.State.bMove = 0;
        cube.State.bAnim = 0;
        cube.State.DoRevolve = 0;
        return;
    }
    cube.RotateAllYZ(step, floats);
    cube.State.CurrentRevolveAngle = static_cast<float>(static_cast<double>(cube.State.CurrentRevolveAngle) + step);
}

// The traces read only what the step has not changed yet.
static void TracedRotateStep(Cube& cube, int step, FloatPoint* floats)
{
    TraceRotateCheck(cube);
    if (cube.State.CurrentRotateAngle == cube.State.TargetRotateAngle)
        TraceRotateEnd(cube);
    TurnOrEndRotate(cube, step, floats);
}

static void TracedRevolveStep(Cube& cube, int step, FloatPoint* floats)
{
    TraceRevolveCheck(cube);
    if (cube.State.CurrentRevolveAngle == cube.State.TargetRevolveAngle)
        TraceRevolveEnd(cube);
    TurnOrEndRevolve(cube, step, floats);
}

// With traces off the quiet step is the last call: nothing needs keeping around it.
static void RotateStepOf(Cube& cube, int step, FloatPoint* floats)
{
    if (!cube.State.bMove)
        return;
    if (DebugPrint)
        TracedRotateStep(cube, step, floats);
    else
        TurnOrEndRotate(cube, step, floats);
}

static void RevolveStepOf(Cube& cube, int step, FloatPoint* floats)
{
    if (!cube.State.bMove)
        return;
    if (DebugPrint)
        TracedRevolveStep(cube, step, floats);
    else
        TurnOrEndRevolve(cube, step, floats);
}

// A turn's step was fixed when it began.
static void StepTurnOf(Cube& cube, FloatPoint* floats)
{
    RotateStepOf(cube, static_cast<int>(cube.State.ChangeRotateAngle), floats);
}

// A piece takes part in one move at a time, so one of the steps is the last
// call; were both flags set, the revolve would step first, as ever. A revolve
// reads its step every frame; the latch keeps it fixed meanwhile.
static void StepMovingCube(Cube& cube, FloatPoint* floats)
{
    if (!cube.State.DoRevolve) {
        if (cube.State.DoRotate)
            StepTurnOf(cube, floats);
        return;
    }
    if (!cube.State.DoRotate) {
        RevolveStepOf(cube, MoveSpeed, floats);
        return;
    }
    RevolveStepOf(cube, MoveSpeed, floats);
    if (cube.State.DoRotate)
        StepTurnOf(cube, floats);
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

bool SequenceMoveDue()
{
    return !AnyCubeMoving() && SelectedSpeed == MoveSpeed;
}

void AnimateCube(Cube& cube)
{
    if (cube.State.bMove)
        StepMovingCube(cube, FloatVerticesOf(cube));
}

// The step of a turn is fixed here: exactly +MoveSpeed or -MoveSpeed for +30 or -30.
// The trace goes last, as the function's last call; it prints nothing that the
// stores change.
void BeginRotate(Cube& cube, float angle)
{
    cube.State.DoRotate = 1;
    cube.State.bMove = 1;
    cube.State.bAnim = 1;
    cube.State.CurrentRotateAngle = 0.0f;
    cube.State.ChangeRotateAngle = static_cast<float>(angle / 15.0 * MoveSpeed / 2.0);
    cube.State.TargetRotateAngle = angle;
    if (DebugPrint) printf("BeginRotate Angle:%d \n", static_cast<int>(angle));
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
