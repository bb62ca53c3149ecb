// cube.h -- one puzzle piece, and the 16 pieces of the puzzle
//
// The geometry is explicit: every move rewrites a piece's stored corners in
// place and every frame draws from them; there is no per-piece transform.
#pragma once

#include <cstddef>  // size_t
#include <cstdint>  // uintptr_t: a piece's place in Cubes
#include <utility>  // index_sequence: loops written out

struct Point3 {
    double x, y, z;     // model units
};

struct Rgb {
    float r, g, b;      // 0..1
};

// Animation state of one piece: the flags of the move it takes part in and its angles.
struct CubeState {
    unsigned char bMove     = 0;    // the piece takes part in a running move
    unsigned char DoRotate  = 0;    // the running move is a layer turn
    unsigned char DoRevolve = 0;    // the running move is a revolve
    unsigned char bAnim     = 0;    // set and cleared with bMove
    float CurrentRotateAngle  = 0;  // degrees turned so far in the current turn
    float TargetRotateAngle   = 0;  // signed degrees of the current turn
    float ChangeRotateAngle   = 0;  // degrees turned per frame in the current turn
    float CurrentRevolveAngle = 0;  // degrees revolved so far; a reset leaves 90 or 120
    float TargetRevolveAngle  = 0;  // degrees of the current revolve
};

// A vertex as the 32-bit floats that the drawing emits (see VertexFloats).
using FloatPoint = float[3];

// Piece types; a piece's Type is also the row of Cubes that holds it.
constexpr int EdgeType   = 0;   // a wedge, 6 vertices
constexpr int CornerType = 1;   // a kite, 8 vertices

class Cube {
public:
    explicit constexpr Cube(int slot) : No(slot) {}

    int   No          = 0;      // slot within its row of Cubes, fixed at construction
    int   Type        = EdgeType;   // EdgeType or CornerType; any other value has no vertices
    float AxisCoord   = 0;      // x and y of the two vertices on the Z axis
    float OuterCoord  = 0;      // outer x (and corner y), and the prototype's top z
    float SideCoord   = 0;      // half the width of an edge piece's outer end
    float BottomCoord = 0;      // the prototype's bottom z
    Point3 Vertex[8]  = {};     // edge pieces use 0..5
    Rgb    FaceColor[6] = {};   // one entry per face index (edges draw no face 2)
    int    Frame      = 0;      // times emitted into the display list since reset
    CubeState State;

    // 8 for a corner, 6 for an edge, 0 for any other Type
    int VertexCount() const { return Type == CornerType ? 8 : Type == EdgeType ? 6 : 0; }
    void CountFrame();          // Frame + 1; from INT_MAX on to INT_MIN

    // ---- vertex operations (model/cube.cpp) ----
    void RotateXY(int degrees, Point3& v);      // about Z, counter-clockwise seen from +z
    void RotateYZ(int degrees, Point3& v);      // about X, counter-clockwise seen from +x
    void RotateAngleZ(int degrees, Point3& v);  // adds to CurrentRevolveAngle, then RotateXY
    void RotateAllXY(int degrees);  // every vertex as RotateXY does, one sine and cosine for all
    void RotateAllYZ(int degrees);  // every vertex as RotateYZ does, one sine and cosine for all
    // The same two, given the piece's floats (FloatVerticesOf), which a caller
    // that knows the piece's place in Cubes has without working them out.
    void RotateAllXY(int degrees, FloatPoint* floats);
    void RotateAllYZ(int degrees, FloatPoint* floats);
    void SnapToPlane(int i);    // vertex i's x onto the cut plane x = 0
    void SnapToPlane(int i, FloatPoint* floats)     // the same, given the piece's floats
    {
        Vertex[i].x = 0.0;
        floats[i][0] = 0.0f;
    }
    void SwapColor(int a, int b);
    void RecolorQuadrant1();    // [3] <- [4], [4] <- [5], [5] <- [3]
    void RecolorQuadrant2();    // [2] <-> [3], [4] <-> [5]
    void RecolorQuadrant3();    // [2] <- [3], [3] <- [4], [4] <- [2]
    void RecolorBottom();       // [0] <-> [1]
    void MirrorZ();
    void PlaceQuadrant0();
    void PlaceQuadrant1();
    void PlaceQuadrant2();
    void PlaceQuadrant3();

    // ---- prototypes (model/reset.cpp) ----
    void MakeEdgeCube();
    void MakeCornerCube();
    void AllRotateAngleZ();     // every vertex by 15 degrees about Z

    // ---- drawing (model/draw.cpp); call inside glBegin(GL_QUADS) ----
    void DrawEdgeCube() const;
    void DrawCornerCube() const;

    // A piece's animation steps and legality tests are free functions of
    // moves/ (animation.h, requests.h), its record on the console one of
    // diag/ (dump.h).
};

constexpr int CubeTypes = 2;    // row EdgeType the edge pieces, row CornerType the corner pieces
constexpr int CubeSlots = 8;    // slots 0..3 upper layer, 4..7 bottom layer after reset

// Every loop over the puzzle visits row 0 then row 1, slot 0 to 7.
extern Cube Cubes[CubeTypes][CubeSlots];

// Every piece's Frame + 1, as one drawing of the puzzle counts them.
void CountCubeFrames();

// The 32-bit floats nearest every vertex of Cubes, as the drawing emits them:
// [row][slot][vertex][x, y, z]. Every operation that writes a vertex of a
// piece writes its floats too, so they are converted only when the geometry
// changes; a restore of the program's state converts them all again. Derived
// from Cubes, so not program state.
constexpr int MaxVertices = 8;
extern FloatPoint VertexFloats[CubeTypes][CubeSlots][MaxVertices];

FloatPoint* LooseFloatVertices(const Cube& cube);   // a scratch copy of the floats, converted now

// The piece's floats; by address, so that a piece kept outside Cubes (a copy)
// gets a scratch copy and writes none of those of Cubes.
inline FloatPoint* FloatVerticesOf(const Cube& cube)
{
    const uintptr_t offset = reinterpret_cast<uintptr_t>(&cube) - reinterpret_cast<uintptr_t>(&Cubes[0][0]);
    if (offset >= sizeof Cubes)     // below Cubes the difference wraps round to a large number
        return LooseFloatVertices(cube);
    const uintptr_t index = offset / sizeof(Cube);
    return VertexFloats[index / CubeSlots][index % CubeSlots];
}
void ConvertVertexFloats(const Cube& cube);     // all 8 of the piece's floats from its vertices
void ConvertAllVertexFloats();                  // every piece's

// Calls visit(cube) on the 16 pieces in puzzle order.
template <typename Visit>
void ForEachCube(Visit visit)
{
    for (auto& row : Cubes)
        for (Cube& cube : row)
            visit(cube);
}

// The same, written out piece by piece for the frame's busiest loops: every
// piece's address is then known when compiling.
template <typename Visit, size_t... I>
[[gnu::always_inline]] inline void VisitCubesInOrder(Visit visit, std::index_sequence<I...>)
{
    (visit(Cubes[I / CubeSlots][I % CubeSlots]), ...);
}

template <typename Visit>
[[gnu::always_inline]] inline void ForEachCubeUnrolled(Visit visit)
{
    VisitCubesInOrder(visit, std::make_index_sequence<size_t{CubeTypes} * CubeSlots>());
}

// Whether test(cube) holds for some piece, testing in puzzle order up to the first that does.
template <typename Test, size_t... I>
[[gnu::always_inline]] inline bool TestCubesInOrder(Test test, std::index_sequence<I...>)
{
    return (test(Cubes[I / CubeSlots][I % CubeSlots]) || ...);
}

template <typename Test>
[[gnu::always_inline]] inline bool AnyCubeUnrolled(Test test)
{
    return TestCubesInOrder(test, std::make_index_sequence<size_t{CubeTypes} * CubeSlots>());
}

// Calls step(i) for i = 0 .. Count - 1, written out.
template <typename Step, size_t... I>
[[gnu::always_inline]] inline void StepEach(Step step, std::index_sequence<I...>)
{
    (step(static_cast<int>(I)), ...);
}

// Step(i) on each vertex of the piece (VertexCount of them), written out for the two types.
template <typename Step>
[[gnu::always_inline]] inline void EachVertex(const Cube& cube, Step step)
{
    if (cube.Type == CornerType)
        StepEach(step, std::make_index_sequence<8>());
    else if (cube.Type == EdgeType)
        StepEach(step, std::make_index_sequence<6>());
}

template <typename Pass, size_t... I>
[[gnu::always_inline]] inline bool PassEach(Pass pass, std::index_sequence<I...>)
{
    return (pass(static_cast<int>(I)) && ...);
}

// Whether pass(i) holds for every vertex i of the piece, testing in order up
// to the first that fails; written out for the two types.
template <typename Pass>
[[gnu::always_inline]] inline bool EveryVertexPasses(const Cube& cube, Pass pass)
{
    if (cube.Type == CornerType)
        return PassEach(pass, std::make_index_sequence<8>());
    if (cube.Type == EdgeType)
        return PassEach(pass, std::make_index_sequence<6>());
    return true;
}

// Degrees to radians. Deliberately not pi/180: this is the double nearest
// 3.14159265359 / 180, which leaves 90-degree residues of about 1e-13.
constexpr double DegToRad = 0.017453292519944444;
