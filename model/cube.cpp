// cube.cpp -- the 16 piece records and the elementary operations on one piece
#include "model/cube.h"

#include <cmath>    // sin, cos: vertex rotations
#include <cstdint>  // uintptr_t: a piece's place in Cubes
#include <utility>  // std::swap: colour exchange

// Numbered by constant initialisation, row 0 then row 1; every other field is
// zero. Constant, so that these are the start values before any code runs.
Cube Cubes[CubeTypes][CubeSlots] = {
    {Cube(0), Cube(1), Cube(2), Cube(3), Cube(4), Cube(5), Cube(6), Cube(7)},
    {Cube(0), Cube(1), Cube(2), Cube(3), Cube(4), Cube(5), Cube(6), Cube(7)},
};

// The sine and cosine of a turn by whole degrees.
struct SinCos {
    double sn, cs;
};

static SinCos SinCosOf(int degrees)
{
    const double r = degrees * DegToRad;
    return {std::sin(r), std::cos(r)};
}

// The turns of a move step, whole degrees from -TurnTableDegrees up, worked
// out once at start by the very expression above, so their bits are its bits.
constexpr int TurnTableDegrees = 360;

struct TurnTable {
    SinCos turn[2 * TurnTableDegrees + 1];
};

static TurnTable FillTurnTable()
{
    TurnTable table;
    for (int d = -TurnTableDegrees; d <= TurnTableDegrees; d++)
        table.turn[d + TurnTableDegrees] = SinCosOf(d);
    return table;
}

static const TurnTable Turns = FillTurnTable();

static SinCos TurnOf(int degrees)
{
    if (degrees < -TurnTableDegrees || degrees > TurnTableDegrees)
        return SinCosOf(degrees);
    return Turns.turn[degrees + TurnTableDegrees];
}

// Unsigned arithmetic wraps where int overflow would be undefined: after its
// largest value Frame goes on from its smallest.
void Cube::CountFrame()
{
    Frame = static_cast<int>(static_cast<unsigned int>(Frame) + 1u);
}

void CountCubeFrames()
{
    ForEachCubeUnrolled([](Cube& cube) { cube.CountFrame(); });
}

FloatPoint VertexFloats[CubeTypes][CubeSlots][MaxVertices];
static FloatPoint LooseFloats[MaxVertices];     // the floats of a piece outside Cubes

static void ConvertVertex(const Point3& v, FloatPoint& f)
{
    f[0] = static_cast<float>(v.x);
    f[1] = static_cast<float>(v.y);
    f[2] = static_cast<float>(v.z);
}

static void ConvertVertices(const Cube& cube, FloatPoint* floats)
{
    for (int i = 0; i < MaxVertices; i++)
        ConvertVertex(cube.Vertex[i], floats[i]);
}

FloatPoint* LooseFloatVertices(const Cube& cube)
{
    ConvertVertices(cube, LooseFloats);
    return LooseFloats;
}

void ConvertVertexFloats(const Cube& cube)
{
    ConvertVertices(cube, FloatVerticesOf(cube));
}

void ConvertAllVertexFloats()
{
    ForEachCube(ConvertVertexFloats);
}

// The floats of v, when v is one of the piece's own vertices.
static void ConvertOwnVertex(const Cube& cube, const Point3& v)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(&v);
    const uintptr_t first = reinterpret_cast<uintptr_t>(&cube.Vertex[0]);
    if (at >= first && at < first + sizeof cube.Vertex)
        ConvertVertex(v, FloatVerticesOf(cube)[(at - first) / sizeof(Point3)]);
}

// Turns the coordinate pair (a, b) counter-clockwise in its plane.
static void RotatePair(const SinCos& turn, double& a, double& b)
{
    const double a0 = a;
    const double b0 = b;
    a = a0 * turn.cs - b0 * turn.sn;
    b = a0 * turn.sn + b0 * turn.cs;
}

void Cube::RotateXY(int degrees, Point3& v)
{
    RotatePair(SinCosOf(degrees), v.x, v.y);
    ConvertOwnVertex(*this, v);
}

void Cube::RotateYZ(int degrees, Point3& v)
{
    RotatePair(SinCosOf(degrees), v.y, v.z);
    ConvertOwnVertex(*this, v);
}

// The same angle for every vertex: its sine and cosine are worked out once.
// The new coordinates go to their floats straight from the turn.
void Cube::RotateAllXY(int degrees)
{
    RotateAllXY(degrees, FloatVerticesOf(*this));
}

// Turns every vertex's coordinates A and B, stored as floats FA and FB.
template <double Point3::*A, double Point3::*B, int FA, int FB>
static void RotateAllPair(Cube& cube, int degrees, FloatPoint* floats)
{
    const SinCos turn = TurnOf(degrees);
    EachVertex(cube, [&](int i) {
        Point3& v = cube.Vertex[i];
        RotatePair(turn, v.*A, v.*B);
        floats[i][FA] = static_cast<float>(v.*A);
        floats[i][FB] = static_cast<float>(v.*B);
    });
}

void Cube::RotateAllXY(int degrees, FloatPoint* floats)
{
    RotateAllPair<&Point3::x, &Point3::y, 0, 1>(*this, degrees, floats);
}

void Cube::RotateAllYZ(int degrees)
{
    RotateAllYZ(degrees, FloatVerticesOf(*this));
}

void Cube::RotateAllYZ(int degrees, FloatPoint* floats)
{
    RotateAllPair<&Point3::y, &Point3::z, 1, 2>(*this, degrees, floats);
}

void Cube::SnapToPlane(int i)
{
    SnapToPlane(i, FloatVerticesOf(*this));
}

void Cube::RotateAngleZ(int degrees, Point3& v)
{
    State.CurrentRevolveAngle = static_cast<float>(State.CurrentRevolveAngle + degrees);
    RotateXY(degrees, v);
}

void Cube::SwapColor(int a, int b)
{
    std::swap(FaceColor[a], FaceColor[b]);
}

void Cube::RecolorQuadrant1() { SwapColor(3, 4); SwapColor(4, 5); }
void Cube::RecolorQuadrant2() { SwapColor(2, 3); SwapColor(4, 5); }
void Cube::RecolorQuadrant3() { SwapColor(2, 3); SwapColor(3, 4); }
void Cube::RecolorBottom()    { SwapColor(0, 1); }

void Cube::MirrorZ()
{
    for (int i = 0; i < VertexCount(); i++)
        Vertex[i].z = Vertex[i].z * -1.0;
    ConvertVertexFloats(*this);
}

// A placement coordinate passes through a 32-bit float on its way.
static double Round32(double v)
{
    return static_cast<float>(v);
}

// Corner pieces stand 0.1 farther from the middle plane than edge pieces.
static void LiftCorner(int type, Point3& v)
{
    if (type == CornerType)
        v.z = v.z + 0.1;
}

void Cube::PlaceQuadrant0()
{
    for (int i = 0; i < VertexCount(); i++)
        LiftCorner(Type, Vertex[i]);
    ConvertVertexFloats(*this);
}

// A quarter turn clockwise seen from +z.
void Cube::PlaceQuadrant1()
{
    for (int i = 0; i < VertexCount(); i++) {
        Point3& v = Vertex[i];
        const double x = v.x;
        v.x = Round32(v.y);
        v.y = Round32(-x);
        LiftCorner(Type, v);
    }
    ConvertVertexFloats(*this);
}

// A mirror in the plane x = 0.
void Cube::PlaceQuadrant2()
{
    for (int i = 0; i < VertexCount(); i++) {
        Point3& v = Vertex[i];
        v.x = Round32(-v.x);
        LiftCorner(Type, v);
    }
    ConvertVertexFloats(*this);
}

// A quarter turn counter-clockwise for an edge piece, a mirror in x + y = 0 for a corner.
void Cube::PlaceQuadrant3()
{
    for (int i = 0; i < VertexCount(); i++) {
        Point3& v = Vertex[i];
        const double x = v.x;
        v.x = Round32(-v.y);
        v.y = Round32(Type == CornerType ? -x : x);
        LiftCorner(Type, v);
    }
    ConvertVertexFloats(*this);
}
