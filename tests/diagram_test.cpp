// diagram_test.cpp -- the flat diagram against the pieces: places, colours, bytes
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "control/keyboard.h"
#include "model/diagram.h"
#include "model/draw.h"
#include "model/palette.h"
#include "model/slots.h"
#include "moves/animation.h"
#include "support.h"

// One polygon of the SVG, with the piece whose group holds it.
struct SvgPolygon {
    std::string piece;      // the group's id: E0..E7, C0..C7
    std::vector<double> xy; // x, y, x, y, ...
    std::string fill;
};

static std::vector<SvgPolygon> ReadPolygons(const std::string& svg)
{
    std::vector<SvgPolygon> polygons;
    const std::regex group("<g id=\"([EC][0-7])\">(.*?)</g>");
    const std::regex polygon("<polygon points=\"([^\"]*)\" fill=\"(#[0-9a-f]{6})\"/>");
    for (std::sregex_iterator g(svg.begin(), svg.end(), group), end; g != end; ++g) {
        const std::string body = (*g)[2];
        for (std::sregex_iterator p(body.begin(), body.end(), polygon); p != end; ++p) {
            SvgPolygon shape{(*g)[1], {}, (*p)[2]};
            std::string points = (*p)[1];
            for (char& c : points)
                c = c == ',' ? ' ' : c;
            std::istringstream in(points);
            for (double v; in >> v;)
                shape.xy.push_back(v);
            polygons.push_back(shape);
        }
    }
    return polygons;
}

static bool Inside(const SvgPolygon& shape, double x, double y)
{
    bool inside = false;
    const size_t n = shape.xy.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = shape.xy[2 * i], yi = shape.xy[2 * i + 1], xj = shape.xy[2 * j], yj = shape.xy[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

static std::string Hex(const Rgb& c)
{
    char text[8];
    snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255.0)),
             static_cast<int>(std::lround(c.g * 255.0)), static_cast<int>(std::lround(c.b * 255.0)));
    return text;
}

static std::string Name(int code)
{
    return (PieceType(code) == CornerType ? "C" : "E") + std::to_string(PieceNo(code));
}

// What lies along a ray from the axis: the polygons met, in order, each once.
struct Hit {
    std::string piece, fill;
};

// The upper layer is seen from above (+y up on the page), the bottom layer
// from below with +x kept to the right (+y down on the page).
static std::vector<Hit> AlongRay(const std::vector<SvgPolygon>& polygons, int layer, double degrees)
{
    std::vector<Hit> hits;
    const double c = std::cos(degrees * DegToRad), s = std::sin(degrees * DegToRad);
    for (double r = 0.2; r < 2.2; r += 0.01) {
        const double x = DiagramCentreX[layer] + DiagramScale * r * c;
        const double y = DiagramCentreY + (layer == UpperLayer ? -1 : 1) * DiagramScale * r * s;
        for (const SvgPolygon& shape : polygons) {
            if (!Inside(shape, x, y))
                continue;
            if (hits.empty() || hits.back().fill != shape.fill || hits.back().piece != shape.piece)
                hits.push_back({shape.piece, shape.fill});
        }
    }
    return hits;
}

static double AngleOf(double x, double y)
{
    const double degrees = std::atan2(y, x) / DegToRad;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The direction of a face's middle from the axis, from the piece's vertices.
static double FaceAngle(const Cube& cube, const Face& face)
{
    double x = 0, y = 0;
    for (int i : face.vertex) {
        x += cube.Vertex[i].x;
        y += cube.Vertex[i].y;
    }
    return AngleOf(x, y);
}

// Every slot's holder in the SVG where the slots say, its outer face's
// colour inside, and each outer side of every piece in its colour outside
// it, in the direction the piece's vertices give that side.
static void ExpectDiagramFollowsThePieces(int palette)
{
    std::string svg;
    ASSERT_TRUE(MakeDiagramSvg(7, palette, svg));
    const std::vector<SvgPolygon> polygons = ReadPolygons(svg);
    ASSERT_EQ(16u + 8u + 16u, polygons.size()) << "a face per piece, a side per edge, two per corner";
    const PuzzleSlots slots = ReadPuzzleSlots();
    ASSERT_TRUE(slots.Whole);
    for (int layer = 0; layer < PuzzleLayers; layer++) {
        for (int slot = 0; slot < LayerSlots; slot++) {
            const int code = slots.Holder[layer][slot];
            const std::vector<Hit> hits = AlongRay(polygons, layer, slot * 30 + 15);
            ASSERT_FALSE(hits.empty()) << layer << " " << slot;
            EXPECT_EQ(Name(code), hits[0].piece) << "layer " << layer << " slot " << slot;
            EXPECT_EQ(Hex(DrawnColour(Cubes[PieceType(code)][PieceNo(code)].FaceColor[0], palette)), hits[0].fill);
        }
    }
    for (int code = 0; code < PieceCount; code++) {
        const Cube& cube = Cubes[PieceType(code)][PieceNo(code)];
        const int layer = cube.Vertex[0].z > 0 ? UpperLayer : BottomLayer;
        const bool corner = PieceType(code) == CornerType;
        for (const Face& face : corner ? std::vector<Face>(CornerFaces + 2, CornerFaces + 4)
                                       : std::vector<Face>(EdgeFaces + 2, EdgeFaces + 3)) {
            const std::vector<Hit> hits = AlongRay(polygons, layer, FaceAngle(cube, face));
            ASSERT_EQ(2u, hits.size()) << Name(code) << ": its face, then its side";
            EXPECT_EQ(Name(code), hits[1].piece);
            EXPECT_EQ(Hex(DrawnColour(cube.FaceColor[face.color], palette)), hits[1].fill)
                << Name(code) << " face colour " << face.color;
        }
    }
}

using Diagram = ProgramTest;

TEST_F(Diagram, TheSolvedPuzzleIsDrawnAsItsPiecesStand)
{
    ExpectDiagramFollowsThePieces(DescribedPalette);
    ExpectDiagramFollowsThePieces(DistinctPalette);
}

// Turns of both layers and revolves, which bring pieces upside down into
// the other layer, and change the layers' shapes.
TEST_F(Diagram, ScrambledPuzzlesAreDrawnAsTheirPiecesStand)
{
    const std::string sequences[] = {"3", "23153", "2223", "231532315", "4443311135444", "2223444311135"};
    for (const std::string& keys : sequences) {
        ResetProgramState();
        ASSERT_TRUE(PlayMoveKeys(keys)) << keys;
        SCOPED_TRACE(keys);
        ExpectDiagramFollowsThePieces(DescribedPalette);
        ExpectDiagramFollowsThePieces(DistinctPalette);
    }
}

TEST_F(Diagram, APiecePartOfTheWayThroughAMoveHasNoDiagram)
{
    std::string svg = "old";
    Keyboard('3', 0, 0);
    StepFrames(20);
    EXPECT_FALSE(MakeDiagramSvg(21, DescribedPalette, svg));
    EXPECT_EQ("", svg);
    FramesUntilRest();
    EXPECT_TRUE(MakeDiagramSvg(200, DescribedPalette, svg));
}

// The same position, frame and palette: the same bytes; a few kilobytes.
TEST_F(Diagram, IsTheSameTextForTheSamePosition)
{
    std::string first, second, distinct;
    ASSERT_TRUE(PlayMoveKeys("2223"));
    ASSERT_TRUE(MakeDiagramSvg(5, DescribedPalette, first));
    ASSERT_TRUE(MakeDiagramSvg(5, DescribedPalette, second));
    ASSERT_TRUE(MakeDiagramSvg(5, DistinctPalette, distinct));
    EXPECT_EQ(first, second);
    EXPECT_NE(first, distinct);
    EXPECT_LT(first.size(), 8000u);
    EXPECT_EQ(1, CountOccurrences(first, "<text x=\"380.0\" y=\"424.0\" font-size=\"20\">frame 5</text>"));
    EXPECT_EQ(0, CountOccurrences(first, "<script"));
}

// Moving the pieces and drawing in a palette change nothing of the records.
TEST_F(Diagram, ChangesNothing)
{
    const PuzzleSnapshot before;
    std::string svg;
    ASSERT_TRUE(MakeDiagramSvg(1, DistinctPalette, svg));
    for (int type = 0; type < CubeTypes; type++)
        for (int slot = 0; slot < CubeSlots; slot++)
            EXPECT_TRUE(SameVertices(before.cubes[type][slot], Cubes[type][slot]));
    EXPECT_EQ(0, CountOccurrences(svg, Hex(PaletteTable[DescribedPalette].Colours[0])));
}
