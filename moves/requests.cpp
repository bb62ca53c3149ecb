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

// Stops at the first vertex that fails; the rest are neither printed nor
// tested. Traced adds the trace lines: DebugPrint is asked once, before the
// pieces, and nothing here changes it.
template <const OneSidedTest& Test, bool Traced>
[[gnu::always_inline]] static inline bool VerticesPass(const Cube& cube)
{
    if constexpr (Traced) printf("%s: ", Test.name);
    if constexpr (Traced) printf("No.%d Type.%d \n", cube.No, cube.Type);
    const bool pass = EveryVertexPasses(cube, [&cube](int i) {
        const Point3& v = cube.Vertex[i];
        if constexpr (Traced) printf("%s : %f %f %f \n", Test.name, v.x, v.y, v.z);
        return !Test.fails(v);
    });
    if constexpr (Traced) {
        if (pass)
            printf("%s : True\n", Test.name);
        else
            printf("%s : False \n", Test.name);
    }
    return pass;
}

template <const OneSidedTest& Test>
[[gnu::always_inline]] static inline bool AllVerticesPass(const Cube& cube)
{
    return DebugPrint ? VerticesPass<Test, true>(cube) : VerticesPass<Test, false>(cube);
}

bool CanRevolve(const Cube& cube)    { return AllVerticesPass<RevolveSide>(cube); }
bool IsUpperLevel(const Cube& cube)  { return AllVerticesPass<UpperSide>(cube); }
bool IsBottomLevel(const Cube& cube) { return AllVerticesPass<BottomSide>(cube); }

// A piece borders the cut plane with exactly 4 vertices on it. Vertices just
// off the plane are moved onto it for good, whatever the revolve decides.
// floats: the piece's (FloatVerticesOf).
template <bool Traced>
[[gnu::always_inline]] static inline bool AtEdgeOf(Cube& cube, FloatPoint* floats)
{
    if constexpr (Traced) printf("AtEdge\n");
    int count = 0;
    EachVertex(cube, [&](int i) {
        const double x = cube.Vertex[i].x;
        if constexpr (Traced) printf("AtEdge : %f %f %f \n", x, cube.Vertex[i].y, cube.Vertex[i].z);
        if (x == 0) {
            count++;
        } else if (-CutPlaneTolerance < x && x < CutPlaneTolerance) {
            if constexpr (Traced) printf("Omit pretty small difference from x to Zero (%f) \n", x);
            cube.SnapToPlane(i, floats);
            count++;
        }
    });
    if constexpr (Traced) {
        if (count == 4)
            printf("AtEdge : True %d\n", count);
        else
            printf("AtEdge : False %d (4 Expected) \n", count);
    }
    return count == 4;
}

bool AtEdge(Cube& cube)
{
    return DebugPrint ? AtEdgeOf<true>(cube, FloatVerticesOf(cube)) : AtEdgeOf<false>(cube, FloatVerticesOf(cube));
}

// Every piece is visited, also once the outcome is known. Written out, every
// piece's floats are known without working them out.
template <bool Traced>
static bool AllAtEdge()
{
    int count = 0;
    ForEachCubeUnrolled([&count](Cube& cube) { count += AtEdgeOf<Traced>(cube, FloatVerticesOf(cube)) ? 1 : 0; });
    if constexpr (Traced) printf("CanRevolveCube : Number of Cube = %d ( 8 Expected )\n", count);
    return count == 8;
}

bool CanRevolveCube()
{
    if (DebugPrint) printf("CanRevolveCube\n");
    return DebugPrint ? AllAtEdge<true>() : AllAtEdge<false>();
}

template <const OneSidedTest& InLayer, bool Traced>
static void TurnLayerPieces(int angle)
{
    ForEachCubeUnrolled([=](Cube& cube) {
        if (VerticesPass<InLayer, Traced>(cube))
            BeginRotate(cube, static_cast<float>(angle));
    });
}

template <const OneSidedTest& InLayer>
static void TurnLayer(int angle)
{
    if (DebugPrint)
        TurnLayerPieces<InLayer, true>(angle);
    else
        TurnLayerPieces<InLayer, false>(angle);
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
