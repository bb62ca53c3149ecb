// requests.cpp -- move requests and their legality tests
#include "moves/requests.h"

#include <cstdio>   // printf: trace messages

#include "diag/trace.h"
#include "model/cube.h"
#include "moves/animation.h"

// One of the three tests that every vertex lies on one side of a plane; the
// name heads each of its trace lines. A coordinate exactly 0 never fails.
struct OneSidedTest {
    const char* name;
    bool (*fails)(const Point3& v);
};

constexpr OneSidedTest RevolveSide = {"CanRevolve", [](const Point3& v) { return v.x < 0; }};
constexpr OneSidedTest UpperSide = {"IsUpperLevel", [](const Point3& v) { return v.z < 0; }};
constexpr OneSidedTest BottomSide = {"IsBottomLevel", [](const Point3& v) { return v.z > 0; }};

// Stops at the first vertex that fails; the rest are neither printed nor tested.
static bool TracedVerticesPass(const Cube& cube, const OneSidedTest& test)
{
    if (DebugPrint) printf("%s: ", test.name);
    if (DebugPrint) printf("No.%d Type.%d \n", cube.No, cube.Type);
    for (int i = 0; i < cube.VertexCount(); i++) {
        const Point3& v = cube.Vertex[i];
        if (DebugPrint) printf("%s : %f %f %f \n", test.name, v.x, v.y, v.z);
        if (test.fails(v)) {
            if (DebugPrint) printf("%s : False \n", test.name);
            return false;
        }
    }
    if (DebugPrint) printf("%s : True\n", test.name);
    return true;
}

// Without traces the same test, inlined where it is asked.
template <const OneSidedTest& Test>
[[gnu::always_inline]] static inline bool AllVerticesPass(const Cube& cube)
{
    if (DebugPrint)
        return TracedVerticesPass(cube, Test);
    return EveryVertexPasses(cube, [&cube](int i) { return !Test.fails(cube.Vertex[i]); });
}

bool CanRevolve(const Cube& cube)    { return AllVerticesPass<RevolveSide>(cube); }
bool IsUpperLevel(const Cube& cube)  { return AllVerticesPass<UpperSide>(cube); }
bool IsBottomLevel(const Cube& cube) { return AllVerticesPass<BottomSide>(cube); }

// Snaps x within the tolerance of the plane onto it; the number of vertices on it.
// floats: the piece's (FloatVerticesOf).
static int QuietVerticesOnPlane(Cube& cube, FloatPoint* floats)
{
    int count = 0;
    EachVertex(cube, [&](int i) {
        const double x = cube.Vertex[i].x;
        if (x == 0) {
            count++;
        } else if (-CutPlaneTolerance < x && x < CutPlaneTolerance) {
            cube.SnapToPlane(i, floats);
            count++;
        }
    });
    return count;
}

// A piece borders the cut plane with exactly 4 vertices on it. Vertices just
// off the plane are moved onto it for good, whatever the revolve decides.
bool AtEdge(Cube& cube)
{
    if (!DebugPrint)
        return QuietVerticesOnPlane(cube, FloatVerticesOf(cube)) == 4;
    if (DebugPrint) printf("AtEdge\n");
    int count = 0;
    for (int i = 0; i < cube.VertexCount(); i++) {
        Point3& v = cube.Vertex[i];
        if (DebugPrint) printf("AtEdge : %f %f %f \n", v.x, v.y, v.z);
        if (v.x == 0) {
            count++;
        } else if (-CutPlaneTolerance < v.x && v.x < CutPlaneTolerance) {
            if (DebugPrint) printf("Omit pretty small difference from x to Zero (%f) \n", v.x);
            cube.SnapToPlane(i);
            count++;
        }
    }
    if (count == 4) {
        if (DebugPrint) printf("AtEdge : True %d\n", count);
        return true;
    }
    if (DebugPrint) printf("AtEdge : False %d (4 Expected) \n", count);
    return false;
}

// Every piece is visited, also once the outcome is known.
bool CanRevolveCube()
{
    if (DebugPrint) printf("CanRevolveCube\n");
    int count = 0;
    if (DebugPrint) {
        ForEachCube([&count](Cube& cube) { count += AtEdge(cube) ? 1 : 0; });
    } else {
        // Written out, every piece's floats are known without working them out.
        ForEachCubeUnrolled([&count](Cube& cube) { count += QuietVerticesOnPlane(cube, FloatVerticesOf(cube)) == 4 ? 1 : 0; });
    }
    if (DebugPrint) printf("CanRevolveCube : Number of Cube = %d ( 8 Expected )\n", count);
    return count == 8;
}

// The switch is asked once for the whole layer: nothing here changes it.
template <const OneSidedTest& InLayer>
static void TurnLayer(int angle)
{
    if (DebugPrint) {
        ForEachCube([=](Cube& cube) {
            if (TracedVerticesPass(cube, InLayer))
                BeginRotate(cube, static_cast<float>(angle));
        });
        return;
    }
    ForEachCubeUnrolled([=](Cube& cube) {
        if (EveryVertexPasses(cube, [&cube](int i) { return !InLayer.fails(cube.Vertex[i]); }))
            BeginRotate(cube, static_cast<float>(angle));
    });
}

void DoActionCubeRotateUp(int angle)
{
    if (AnyCubeMoving())
        return;
    if (DebugPrint) printf("DoActionCubeRotateUp %d\n", angle);
    if (DebugPrint) printf("\n");
    TurnLayer<UpperSide>(angle);
}

void DoActionCubeRotateBottom(int angle)
{
    if (AnyCubeMoving())
        return;
    if (DebugPrint) printf("DoActionCubeRotateBottom %d\n", angle);
    if (DebugPrint) printf("\n");
    TurnLayer<BottomSide>(angle);
}

void DoActionCubeRevolve()
{
    if (AnyCubeMoving())
        return;
    if (DebugPrint) printf("DoActionCubeRevolve\n");
    if (DebugPrint) printf("\n");
    if (!CanRevolveCube())
        return;
    ForEachCube([](Cube& cube) {
        if (AllVerticesPass<RevolveSide>(cube))
            BeginRevolve(cube);
    });
}
