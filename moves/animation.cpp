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

// A kind of move: where its angles and flag are in the piece's state, the
// rotation of its step, and its trace lines.
struct MoveKind {
    float CubeState::*         current;
    float CubeState::*         target;
    unsigned char CubeState::* doing;   // DoRotate or DoRevolve
    void (Cube::*rotateAll)(int degrees, FloatPoint* floats);
    void (*traceCheck)(const Cube& cube);
    void (*traceEnd)(const Cube& cube);
};

using RotateAll = void (Cube::*)(int, FloatPoint*);
constexpr MoveKind Turn = {&CubeState::CurrentRotateAngle, &CubeState::TargetRotateAngle, &CubeState::DoRotate,
                           static_cast<RotateAll>(&Cube::RotateAllXY), TraceRotateCheck, TraceRotateEnd};
constexpr MoveKind Revolve = {&CubeState::CurrentRevolveAngle, &CubeState::TargetRevolveAngle, &CubeState::DoRevolve,
                              static_cast<RotateAll>(&Cube::RotateAllYZ), TraceRevolveCheck, TraceRevolveEnd};

// Angles are whole degrees, so the end test compares exactly: at the target
// the move ends, else it goes on by step. floats: the piece's (FloatVerticesOf).
template <const MoveKind& Kind>
static void StepOrEnd(Cube& cube, int step, FloatPoint* floats)
{
    float& current = cube.State.*Kind.current;
    if (current == cube.State.*Kind.target) {
        cube.State.bMove = 0;
        cube.State.bAnim = 0;
        cube.State.*Kind.doing = 0;
        return;
    }
    current = static_cast<float>(static_cast<double>(current) + step);
    (cube.*Kind.rotateAll)(step, floats);
}

// The traces read only what the step has not changed yet.
template <const MoveKind& Kind>
static void TracedStep(Cube& cube, int step, FloatPoint* floats)
{
    Kind.traceCheck(cube);
    if (cube.State.*Kind.current == cube.State.*Kind.target)
        Kind.traceEnd(cube);
    StepOrEnd<Kind>(cube, step, floats);
}

// With traces off the quiet step is the last call: nothing needs keeping around it.
template <const MoveKind& Kind>
static void StepOf(Cube& cube, int step, FloatPoint* floats)
{
    if (!cube.State.bMove)
        return;
    if (DebugPrint)
        TracedStep<Kind>(cube, step, floats);
    else
        StepOrEnd<Kind>(cube, step, floats);
}

// A turn's step was fixed when it began.
static void StepTurnOf(Cube& cube, FloatPoint* floats)
{
    StepOf<Turn>(cube, static_cast<int>(cube.State.ChangeRotateAngle), floats);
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
        StepOf<Revolve>(cube, MoveSpeed, floats);
        return;
    }
    StepOf<Revolve>(cube, MoveSpeed, floats);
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
    StepOf<Turn>(cube, step, FloatVerticesOf(cube));
}

void RevolveStep(Cube& cube, int step)
{
    StepOf<Revolve>(cube, step, FloatVerticesOf(cube));
}
