// rotate_all_test.cpp -- turning every vertex of a piece at once, with one
// sine and cosine, gives the very bits of turning them one by one
#include <gtest/gtest.h>

#include <iterator>     // std::size

#include "model/cube.h"
#include "support.h"

// Every step a move can take, either way, and the reset's and the edge cases' angles.
constexpr int TurnAngles[] = {1, 2, 3, 5, 10, 15, 30, -1, -2, -3, -5, -10, -15, -30, 0, 90, 180};

// Both rotations: the one under test and the per-vertex one it stands for.
struct RotateAllCase {
    const char* name;
    void (Cube::*all)(int);
    void (Cube::*one)(int, Point3&);
};

constexpr RotateAllCase RotateAllCases[] = {
    {"RotateAllXY", &Cube::RotateAllXY, &Cube::RotateXY},
    {"RotateAllYZ", &Cube::RotateAllYZ, &Cube::RotateYZ},
};

class RotateAll : public ProgramTest {};

TEST_F(RotateAll, TurnsEveryVertexAsTheOneByOneRotation)
{
    for (const RotateAllCase& c : RotateAllCases) {
        for (int degrees : TurnAngles) {
            ForEachCube([&](const Cube& piece) {
                Cube all = piece;
                Cube one = piece;
                (all.*c.all)(degrees);
                for (int i = 0; i < one.VertexCount(); i++)
                    (one.*c.one)(degrees, one.Vertex[i]);
                SCOPED_TRACE(testing::Message() << c.name << " by " << degrees << " of Type " << piece.Type);
                ExpectSameRecord(one, all);
            });
        }
    }
}

// Pieces carried far from their start positions by a long run of steps.
TEST_F(RotateAll, StaysBitForBitOverManySteps)
{
    for (const RotateAllCase& c : RotateAllCases) {
        Cube all = Cubes[CornerType][5];
        Cube one = all;
        for (int k = 0; k < 720; k++) {
            const int degrees = TurnAngles[k % std::size(TurnAngles)];
            (all.*c.all)(degrees);
            for (int i = 0; i < one.VertexCount(); i++)
                (one.*c.one)(degrees, one.Vertex[i]);
        }
        EXPECT_TRUE(SameVertices(one, all)) << c.name;
        EXPECT_FALSE(SameVertices(Cubes[CornerType][5], all)) << c.name << " turned the piece";
    }
}

TEST_F(RotateAll, LeavesAPieceOfNoKnownTypeAlone)
{
    for (const RotateAllCase& c : RotateAllCases) {
        Cube piece = Cubes[EdgeType][2];
        piece.Type = 2;
        const Cube before = piece;
        (piece.*c.all)(30);
        SCOPED_TRACE(c.name);
        ExpectSameRecord(before, piece);
    }
}
