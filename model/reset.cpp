// reset.cpp -- piece prototypes and the solved start position
//
// The solved puzzle is built by code: a prototype per piece, a placement
// transform with its colour set per quadrant, the bottom layer mirrored in z,
// then every piece turned 15 degrees so that the cut plane x = 0 runs along
// piece boundaries.
#include "model/reset.h"

#include <cmath>    // sin: the side coordinate
#include <cstdio>   // printf: trace messages

#include "diag/trace.h"
#include "model/cube.h"
#include "model/palette.h"    // the described colours: the prototype's

// Shape values shared by both prototypes.
static void SetShape(Cube& cube, int type)
{
    cube.AxisCoord = 0.0f;
    cube.OuterCoord = 1.0f;
    cube.SideCoord = static_cast<float>(std::sin(15 * DegToRad));
    cube.BottomCoord = 0.3f;
    cube.Type = type;
}

static void SetPrototypeColors(Cube& cube)
{
    for (int i = 0; i < 6; i++)
        cube.FaceColor[i] = PaletteTable[DescribedPalette].Colours[i];
}

// A wedge from the Z axis to x = 1; even vertices top, odd vertices bottom.
void Cube::MakeEdgeCube()
{
    SetShape(*this, EdgeType);
    const double a = AxisCoord, o = OuterCoord, s = SideCoord, b = BottomCoord;
    Vertex[0] = {a, a, o};
    Vertex[1] = {a, a, b};
    Vertex[2] = {o, s, o};
    Vertex[3] = {o, s, b};
    Vertex[4] = {o, -s, o};
    Vertex[5] = {o, -s, b};
    SetPrototypeColors(*this);
    ConvertVertexFloats(*this);
}

// A kite from the Z axis through (1, s), (1, 1) and (s, 1).
void Cube::MakeCornerCube()
{
    SetShape(*this, CornerType);
    const double a = AxisCoord, o = OuterCoord, s = SideCoord, b = BottomCoord;
    Vertex[0] = {a, a, o};
    Vertex[1] = {a, a, b};
    Vertex[2] = {o, s, o};
    Vertex[3] = {o, s, b};
    Vertex[4] = {o, o, o};
    Vertex[5] = {o, o, b};
    Vertex[6] = {s, o, o};
    Vertex[7] = {s, o, b};
    ConvertVertexFloats(*this);
    SetPrototypeColors(*this);
}

void Cube::AllRotateAngleZ()
{
    if (DebugPrint) printf("AllRotateAngleZ-XY-15\n");
    for (int i = 0; i < VertexCount(); i++)
        RotateAngleZ(15, Vertex[i]);
}

// ChangeRotateAngle survives: a dump after a reset still shows the last turn's step.
static void ClearState(Cube& cube)
{
    cube.Frame = 0;
    cube.State.DoRotate = 0;
    cube.State.DoRevolve = 0;
    cube.State.bMove = 0;
    cube.State.bAnim = 0;
    cube.State.CurrentRotateAngle = 0.0f;
    cube.State.TargetRotateAngle = 0.0f;
    cube.State.CurrentRevolveAngle = 0.0f;
    cube.State.TargetRevolveAngle = 0.0f;
}

void ClearCubeStates()
{
    ForEachCube(ClearState);
}

// Places one row: slots 0..3 in the four quadrants of the upper layer,
// slots 4..7 likewise and then mirrored into the bottom layer.
static void PlaceRow(Cube (&row)[CubeSlots])
{
    row[0].PlaceQuadrant0();
    row[1].PlaceQuadrant1();
    row[2].PlaceQuadrant2();
    row[3].PlaceQuadrant3();
    row[1].RecolorQuadrant1();
    row[2].RecolorQuadrant2();
    row[3].RecolorQuadrant3();
    row[4].PlaceQuadrant0();
    row[5].PlaceQuadrant1();
    row[6].PlaceQuadrant2();
    row[7].PlaceQuadrant3();
    row[5].RecolorQuadrant1();
    row[6].RecolorQuadrant2();
    row[7].RecolorQuadrant3();
    for (int slot = 4; slot < CubeSlots; slot++)
        row[slot].MirrorZ();
    for (int slot = 4; slot < CubeSlots; slot++)
        row[slot].RecolorBottom();
}

void ResetCubes()
{
    ClearCubeStates();
    for (int slot = 0; slot < CubeSlots; slot++) {
        Cubes[EdgeType][slot].MakeEdgeCube();
        Cubes[CornerType][slot].MakeCornerCube();
    }
    PlaceRow(Cubes[EdgeType]);
    PlaceRow(Cubes[CornerType]);
    ForEachCube([](Cube& cube) { cube.AllRotateAngleZ(); });
}
