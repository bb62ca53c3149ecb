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

bool AnyCubeMoving()
{
    return AnyCubeUnrolled([](const Cube& cube) { return cube.State.bMove || cube.State.bAnim; });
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
            cube.AnimateCube();
    });
}

// A revolve reads its step every frame; the latch keeps it fixed meanwhile.
void Cube::AnimateCube()
{
    if (!State.bMove)
        return;
    if (State.DoRevolve)
        RevolveStep(MoveSpeed);
    if (State.DoRotate)
        RotateStep(static_cast<int>(State.ChangeRotateAngle));
}

// The step of a turn is fixed here: exactly +MoveSpeed or -MoveSpeed for +30 or -30.
void Cube::BeginRotate(float angle)
{
    if (DebugPrint) printf("BeginRotate Angle:%d \n", static_cast<int>(angle));
    State.DoRotate = 1;
    State.bMove = 1;
    State.bAnim = 1;
    State.CurrentRotateAngle = 0.0f;
    State.ChangeRotateAngle = static_cast<float>(angle / 15.0 * MoveSpeed / 2.0);
    State.TargetRotateAngle = angle;
}

void Cube::BeginRevolve()
{
    if (DebugPrint) printf("BeginRevolve\n");
    State.DoRevolve = 1;
    State.bMove = 1;
    State.bAnim = 1;
    State.CurrentRevolveAngle = 0.0f;
    State.TargetRevolveAngle = 180.0f;
}

// Angles are whole degrees, so the end test compares exactly.
void Cube::RotateStep(int step)
{
    if (!State.bMove)
        return;
    const double current = State.CurrentRotateAngle;
    const double target = State.TargetRotateAngle;
    if (DebugPrint && static_cast<int>(State.CurrentRotateAngle) % 3 == 0)
        printf("Rotate Check (F %5d) No.%d Type.%d %f == %f \n", Frame, No, Type, current, target);
    if (State.CurrentRotateAngle == State.TargetRotateAngle) {
        // No newline: the next console text continues on this line.
        if (DebugPrint) printf("Rotate End No.%d Type.%d (F %5d) No.%d Type.%d %f == %f ", No, Type, Frame, No, Type, current, target);
        State.bMove = 0;
        State.bAnim = 0;
        State.DoRotate = 0;
        return;
    }
    State.CurrentRotateAngle = static_cast<float>(current + step);
    RotateAllXY(step);
}

void Cube::RevolveStep(int step)
{
    if (!State.bMove)
        return;
    const double current = State.CurrentRevolveAngle;
    const double target = State.TargetRevolveAngle;
    const int phase = static_cast<int>(State.CurrentRevolveAngle) % 30;
    if (DebugPrint && -5 <= phase && phase < 5)
        printf("Revolve Check (F %5d) No.%d Type.%d %f == %f \n", Frame, No, Type, current, target);
    if (State.CurrentRevolveAngle == State.TargetRevolveAngle) {
        if (DebugPrint) printf("Revolve End (F %5d) No.%d Type.%d %f == %f \n", Frame, No, Type, current, target);
        State.bMove = 0;
        State.bAnim = 0;
        State.DoRevolve = 0;
        return;
    }
    RotateAllYZ(step);
    State.CurrentRevolveAngle = static_cast<float>(current + step);
}
