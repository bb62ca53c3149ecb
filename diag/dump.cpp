// dump.cpp -- the piece records on the console
//
// The current revolve angle is printed twice and the current turn angle not
// at all: the record's fixed layout.
#include "diag/dump.h"

#include <cstdio>   // printf

#include "model/cube.h"

void DumpCube(const Cube& cube)
{
    printf("No.%d Type.%d : \n", cube.No, cube.Type);
    printf("Frame %d \n", cube.Frame);
    printf("State.DoRotate %d \n", cube.State.DoRotate);
    printf("State.DoRevolve %d \n", cube.State.DoRevolve);
    printf("State.bMove %d \n", cube.State.bMove);
    printf("State.bAnim %d \n", cube.State.bAnim);
    printf("State.CurrentRevolveAngle %lf \n", static_cast<double>(cube.State.CurrentRevolveAngle));
    printf("State.ChangeRotateAngle %lf \n", static_cast<double>(cube.State.ChangeRotateAngle));
    printf("State.TargetRotateAngle %lf \n", static_cast<double>(cube.State.TargetRotateAngle));
    printf("State.CurrentRevolveAngle %lf \n", static_cast<double>(cube.State.CurrentRevolveAngle));
    printf("State.TargetRevolveAngle %lf \n", static_cast<double>(cube.State.TargetRevolveAngle));
    for (int i = 0; i < cube.VertexCount(); i++)
        printf("No.%d Type.%d %lf %lf %lf \n", cube.No, cube.Type, cube.Vertex[i].x, cube.Vertex[i].y, cube.Vertex[i].z);
}

void DumpCubeInfo()
{
    printf("\n");
    printf("DumpCubeInfo: \n");
    printf("\n");
    ForEachCube([](const Cube& cube) { DumpCube(cube); });
    printf("\n");
}
