// dump.cpp -- the piece records on the console
//
// The current revolve angle is printed twice and the current turn angle not
// at all: the record's fixed layout.
#include "diag/dump.h"

#include <cstdio>   // printf

#include "model/cube.h"

void Cube::DumpCube() const
{
    printf("No.%d Type.%d : \n", No, Type);
    printf("Frame %d \n", Frame);
    printf("State.DoRotate %d \n", State.DoRotate);
    printf("State.DoRevolve %d \n", State.DoRevolve);
    printf("State.bMove %d \n", State.bMove);
    printf("State.bAnim %d \n", State.bAnim);
    printf("State.CurrentRevolveAngle %lf \n", static_cast<double>(State.CurrentRevolveAngle));
    printf("State.ChangeRotateAngle %lf \n", static_cast<double>(State.ChangeRotateAngle));
    printf("State.TargetRotateAngle %lf \n", static_cast<double>(State.TargetRotateAngle));
    printf("State.CurrentRevolveAngle %lf \n", static_cast<double>(State.CurrentRevolveAngle));
    printf("State.TargetRevolveAngle %lf \n", static_cast<double>(State.TargetRevolveAngle));
    for (int i = 0; i < VertexCount(); i++)
        printf("No.%d Type.%d %lf %lf %lf \n", No, Type, Vertex[i].x, Vertex[i].y, Vertex[i].z);
}

void DumpCubeInfo()
{
    printf("\n");
    printf("DumpCubeInfo: \n");
    printf("\n");
    ForEachCube([](const Cube& cube) { cube.DumpCube(); });
    printf("\n");
}
