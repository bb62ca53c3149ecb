// diagram.cpp -- the flat diagram of the puzzle at rest, as SVG text
//
// Every corner of a polygon lies on a 30-degree slot boundary, at one of two
// distances from the axis: an edge's outer end and a corner's sides at
// 1 / cos 15 degrees, a corner's tip at the square's corner, sqrt 2. The
// boundaries' directions come from a table, so no sine is taken.
#include "model/diagram.h"

#include <cmath>    // lround: colours to bytes
#include <cstdio>   // snprintf: numbers into the text

#include "model/palette.h"

constexpr double SideRadius = 1.0352761804100830;   // 1 / cos 15 degrees: an edge's outer corners
constexpr double TipRadius  = 1.4142135623730951;   // sqrt 2: a corner's tip

// The direction of each slot boundary k, k * 30 degrees counter-clockwise
// from +x seen from above.
constexpr double Root3Half = 0.8660254037844386;
constexpr double BoundaryDirections[LayerSlots][2] = {
    {1.0, 0.0},  {Root3Half, 0.5},  {0.5, Root3Half},  {0.0, 1.0},  {-0.5, Root3Half},  {-Root3Half, 0.5},
    {-1.0, 0.0}, {-Root3Half, -0.5}, {-0.5, -Root3Half}, {0.0, -1.0}, {0.5, -Root3Half}, {Root3Half, -0.5},
};

constexpr const char* LayerTitles[PuzzleLayers] = {"upper layer, from above", "bottom layer, from below"};

struct PagePoint {
    double x, y;
};

// The point at boundary k, radius r from the axis, in the layer's view.
static PagePoint PointAt(int layer, int k, double r)
{
    const double* d = BoundaryDirections[k % LayerSlots];
    const double up = layer == UpperLayer ? -1.0 : 1.0;     // the page's y runs down
    return {DiagramCentreX[layer] + DiagramScale * r * d[0], DiagramCentreY + up * DiagramScale * r * d[1]};
}

static void AppendPoint(std::string& svg, const PagePoint& p)
{
    char text[40];
    snprintf(text, sizeof text, "%.1f,%.1f", p.x, p.y);
    svg += text;
}

static std::string HexColour(const Rgb& c)
{
    const auto byte = [](float v) { return static_cast<int>(std::lround(v < 0 ? 0 : v > 1 ? 255 : v * 255.0)); };
    char text[8];
    snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

static void AppendPolygon(std::string& svg, const PagePoint* points, int count, const Rgb& fill)
{
    svg += "<polygon points=\"";
    for (int i = 0; i < count; i++) {
        if (i > 0)
            svg += ' ';
        AppendPoint(svg, points[i]);
    }
    svg += "\" fill=\"" + HexColour(fill) + "\"/>";
}

// The band outside the rim from boundary k (radius ra) to k + 1 (radius rb).
static void AppendSide(std::string& svg, int layer, int k, double ra, double rb, const Rgb& colour)
{
    const PagePoint band[4] = {PointAt(layer, k, ra), PointAt(layer, k + 1, rb),
                               PointAt(layer, k + 1, rb * DiagramRimScale), PointAt(layer, k, ra * DiagramRimScale)};
    AppendPolygon(svg, band, 4, colour);
}

static std::string PieceName(int code)
{
    return (PieceType(code) == CornerType ? "C" : "E") + std::to_string(PieceNo(code));
}

// One piece in its slots: the outer face, then its sides. Seen from below,
// counter-clockwise runs against the slots' order, so a corner's first side
// lies over its second slot.
static void AppendPiece(std::string& svg, int code, const PieceSlot& where, int palette)
{
    const PieceLook look = LookOfPiece(code);
    const int k = where.Slot;
    const int layer = where.Layer;
    svg += "<g id=\"" + PieceName(code) + "\">";
    const PagePoint axis = {DiagramCentreX[layer], DiagramCentreY};
    if (PieceType(code) == EdgeType) {
        const PagePoint face[3] = {axis, PointAt(layer, k, SideRadius), PointAt(layer, k + 1, SideRadius)};
        AppendPolygon(svg, face, 3, DrawnColour(look.outer, palette));
        AppendSide(svg, layer, k, SideRadius, SideRadius, DrawnColour(look.sides[0], palette));
    } else {
        const PagePoint face[4] = {axis, PointAt(layer, k, SideRadius), PointAt(layer, k + 1, TipRadius),
                                   PointAt(layer, k + 2, SideRadius)};
        const int first = layer == UpperLayer ? 0 : 1;
        AppendPolygon(svg, face, 4, DrawnColour(look.outer, palette));
        AppendSide(svg, layer, k, SideRadius, TipRadius, DrawnColour(look.sides[first], palette));
        AppendSide(svg, layer, k + 1, TipRadius, SideRadius, DrawnColour(look.sides[1 - first], palette));
    }
    svg += "</g>\n";
}

static void AppendText(std::string& svg, double x, double y, int size, const std::string& text)
{
    char place[96];
    snprintf(place, sizeof place, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"%d\">", x, y, size);
    svg += place + text + "</text>\n";
}

// The cut plane x = 0 across the layer: a dashed light line on a dark one,
// seen on every colour.
static void AppendCutLine(std::string& svg, int layer)
{
    const double reach = DiagramScale * TipRadius * DiagramRimScale + 8.0;
    char line[160];
    for (const char* style : {"stroke=\"#000000\" stroke-width=\"5\"",
                              "stroke=\"#ffffff\" stroke-width=\"2\" stroke-dasharray=\"8,5\""}) {
        snprintf(line, sizeof line, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" %s/>\n",
                 DiagramCentreX[layer], DiagramCentreY - reach, DiagramCentreX[layer], DiagramCentreY + reach, style);
        svg += line;
    }
}

static void AppendLayer(std::string& svg, const PuzzleSlots& slots, int layer, int palette)
{
    svg += std::string("<g id=\"") + (layer == UpperLayer ? "upper" : "bottom") + "\">\n";
    for (int code = 0; code < PieceCount; code++)
        if (slots.Where[code].Layer == layer)
            AppendPiece(svg, code, slots.Where[code], palette);
    svg += "</g>\n";
}

static void AppendHead(std::string& svg, long frame)
{
    char head[400];
    snprintf(head, sizeof head,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%d\" height=\"%d\" "
             "viewBox=\"0 0 %d %d\">\n"
             "<title>Vantor, frame %ld: the upper layer from above, the bottom layer from below</title>\n",
             DiagramWidth, DiagramHeight, DiagramWidth, DiagramHeight, frame);
    svg += head;
    svg += "<rect width=\"" + std::to_string(DiagramWidth) + "\" height=\"" + std::to_string(DiagramHeight) +
           "\" fill=\"" + HexColour(BackgroundColour) + "\"/>\n";
}

bool MakeDiagramSvg(long frame, int palette, std::string& svg)
{
    svg.clear();
    const PuzzleSlots slots = ReadPuzzleSlots();
    if (!slots.Whole)
        return false;
    AppendHead(svg, frame);
    svg += "<g stroke=\"" + HexColour(BackgroundColour) + "\" stroke-width=\"2\" stroke-linejoin=\"round\">\n";
    for (int layer = 0; layer < PuzzleLayers; layer++)
        AppendLayer(svg, slots, layer, palette);
    svg += "</g>\n";
    for (int layer = 0; layer < PuzzleLayers; layer++)
        AppendCutLine(svg, layer);
    svg += "<g font-family=\"sans-serif\" fill=\"#e6e6e6\" text-anchor=\"middle\">\n";
    for (int layer = 0; layer < PuzzleLayers; layer++)
        AppendText(svg, DiagramCentreX[layer], 30.0, 16, LayerTitles[layer]);
    AppendText(svg, DiagramWidth / 2.0, DiagramHeight - 16.0, 20, "frame " + std::to_string(frame));
    svg += "</g>\n</svg>\n";
    return true;
}
