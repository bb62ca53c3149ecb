// slots.cpp -- the puzzle at rest read as pieces in 30-degree slots
#include "model/slots.h"

#include <cmath>    // atan2, fabs, floor, hypot: classifying the pieces

// The slots at the cut plane's two boundaries: a piece holding both a cut
// slot and the next lies across the cut.
constexpr int CutSlots[] = {2, 8};

// The first slot of each piece after a reset, by row and slot 0..3; the
// bottom layer's slot k + 4 lies below slot k, in the same 30-degree slots.
constexpr int StartSlots[CubeTypes][4] = {
    {0, 9, 6, 3},       // edges 0..3
    {1, 10, 4, 7},      // corners 0..3
};

PieceSlot StartSlot(int code)
{
    const int no = PieceNo(code);
    const int layer = no < 4 ? UpperLayer : BottomLayer;
    return {layer, StartSlots[PieceType(code)][no % 4], layer == UpperLayer};
}

// Degrees counter-clockwise from +x seen from above, in 0..360.
static double AngleOf(double x, double y)
{
    const double degrees = std::atan2(y, x) / DegToRad;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The direction from the axis to the middle of the piece's outer side: an
// edge's outer end lies between vertices 2 and 4, a corner's tip is vertex 4.
static double CentreAngle(const Cube& cube)
{
    const Point3& a = cube.Vertex[2];
    const Point3& b = cube.Vertex[4];
    if (cube.Type == CornerType)
        return AngleOf(b.x, b.y);
    return AngleOf(a.x + b.x, a.y + b.y);
}

// The layer that holds every vertex, or -1 when the piece is not level in one
// layer with its axis vertices on the axis (a revolve stopped part of the way).
static int LayerOf(const Cube& cube)
{
    int above = 0;
    for (int i = 0; i < cube.VertexCount(); i++)
        above += cube.Vertex[i].z > 0 ? 1 : 0;
    for (int i = 0; i < 2; i++)
        if (std::hypot(cube.Vertex[i].x, cube.Vertex[i].y) > 0.01)
            return -1;
    if (above == cube.VertexCount())
        return UpperLayer;
    return above == 0 ? BottomLayer : -1;
}

// The piece's first slot, or -1 when its centre is off the slots' grid.
static int FirstSlotOf(const Cube& cube)
{
    // An edge's centre lies in the middle of its slot, a corner's on the
    // boundary between its two slots.
    const double offset = cube.Type == CornerType ? 0.0 : 15.0;
    const double centre = CentreAngle(cube) - offset;
    const double grid = std::floor(centre / 30 + 0.5);
    if (std::fabs(centre - grid * 30) > SlotToleranceDegrees)
        return -1;
    const int first = static_cast<int>(grid) - (cube.Type == CornerType ? 1 : 0);
    return (first % LayerSlots + LayerSlots) % LayerSlots;
}

// Puts the piece into its slots; false where it is not whole or overlaps another.
static bool PlacePiece(PuzzleSlots& slots, const Cube& cube)
{
    const int code = PieceCode(cube.Type, cube.No);
    const int layer = LayerOf(cube);
    const int first = FirstSlotOf(cube);
    if (layer < 0 || first < 0)
        return false;
    slots.Where[code] = {layer, first, layer == UpperLayer};
    bool whole = true;
    for (int i = 0; i < PieceWidth(code); i++) {
        int& holder = slots.Holder[layer][(first + i) % LayerSlots];
        whole = whole && holder == NoPiece;
        holder = code;
    }
    return whole;
}

PuzzleSlots ReadPuzzleSlots()
{
    PuzzleSlots slots;
    slots.Whole = true;
    for (auto& layer : slots.Holder)
        for (int& holder : layer)
            holder = NoPiece;
    for (int code = 0; code < PieceCount; code++) {
        slots.Where[code] = {UpperLayer, 0, true};
        const Cube& cube = Cubes[PieceType(code)][PieceNo(code)];
        if (cube.VertexCount() == 0 || !PlacePiece(slots, cube))
            slots.Whole = false;
    }
    return slots;
}

int RevolveBlockers(const PuzzleSlots& slots, int blockers[4])
{
    int count = 0;
    for (const auto& layer : slots.Holder)
        for (int cut : CutSlots)
            if (layer[cut] != NoPiece && layer[cut] == layer[cut + 1])
                blockers[count++] = layer[cut];
    return count;
}

bool IsRevolvePossible(const PuzzleSlots& slots)
{
    int blockers[4];
    return slots.Whole && RevolveBlockers(slots, blockers) == 0;
}

static bool SameColour(const Rgb& a, const Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

static PieceLook LookOfCube(const Cube& cube)
{
    if (cube.Type != CornerType)
        return {cube.FaceColor[0], {cube.FaceColor[3], cube.FaceColor[3]}, 1};
    // Face 3 runs from vertex 2 to the tip, face 2 from the tip to vertex 6.
    const Point3& v2 = cube.Vertex[2];
    const Point3& v4 = cube.Vertex[4];
    const Point3& v6 = cube.Vertex[6];
    const double ax = v2.x + v4.x, ay = v2.y + v4.y;
    const double bx = v4.x + v6.x, by = v4.y + v6.y;
    const bool counterClockwiseFromAbove = ax * by - ay * bx > 0;
    const bool outerFaceUp = cube.Vertex[0].z > cube.Vertex[1].z;
    if (counterClockwiseFromAbove == outerFaceUp)
        return {cube.FaceColor[0], {cube.FaceColor[3], cube.FaceColor[2]}, 2};
    return {cube.FaceColor[0], {cube.FaceColor[2], cube.FaceColor[3]}, 2};
}

static bool SameLook(const PieceLook& a, const PieceLook& b)
{
    return a.sideCount == b.sideCount && SameColour(a.outer, b.outer) &&
           SameColour(a.sides[0], b.sides[0]) && SameColour(a.sides[1], b.sides[1]);
}

PieceLook LookOfPiece(int code)
{
    return LookOfCube(Cubes[PieceType(code)][PieceNo(code)]);
}

int LookOf(int code)
{
    const PieceLook look = LookOfCube(Cubes[PieceType(code)][PieceNo(code)]);
    for (int other = 0; other < code; other++)
        if (SameLook(look, LookOfCube(Cubes[PieceType(other)][PieceNo(other)])))
            return other;
    return code;
}

// The piece that a reset puts in each slot.
static int StartHolder(int layer, int slot)
{
    for (int code = 0; code < PieceCount; code++) {
        const PieceSlot start = StartSlot(code);
        const int into = (slot - start.Slot + LayerSlots) % LayerSlots;
        if (start.Layer == layer && into < PieceWidth(code))
            return code;
    }
    return NoPiece;
}

// Every slot shows what the start position turned by turn slots shows there.
static bool LooksLikeStartTurnedBy(const PuzzleSlots& slots, const int looks[], int turn)
{
    for (int layer = 0; layer < PuzzleLayers; layer++)
        for (int slot = 0; slot < LayerSlots; slot++) {
            const int start = StartHolder(layer, (slot - turn + LayerSlots) % LayerSlots);
            if (looks[slots.Holder[layer][slot]] != looks[start])
                return false;
        }
    return true;
}

bool IsPuzzleSolved(const PuzzleSlots& slots)
{
    if (!slots.Whole)
        return false;
    int looks[PieceCount];
    for (int code = 0; code < PieceCount; code++)
        looks[code] = LookOf(code);
    for (int turn = 0; turn < LayerSlots; turn++)
        if (LooksLikeStartTurnedBy(slots, looks, turn))
            return true;
    return false;
}

bool IsPuzzleSolved()
{
    return IsPuzzleSolved(ReadPuzzleSlots());
}
