// diagram.h -- the puzzle at rest as a flat diagram in SVG
//
// The upper layer seen from above and the bottom layer seen from below, side
// by side: each piece a polygon in its outer colour, its outer sides as a
// band along its rim in their colours, the cut plane of the revolve as a
// dashed line, the frame as a caption. Both views keep +x to the right; the
// upper one has +y up, the bottom one +y down, so that a revolve leaves the
// pieces it takes in their places on the page, each moved to the other view.
// Pieces are drawn in their 30-degree slots (model/slots.h), not from their
// vertices. The text is the same bytes for the same position, frame and
// palette. Reads the 16 records and changes nothing; no GL.
#pragma once

#include <string>

#include "model/slots.h"

constexpr int    DiagramWidth   = 760;      // pixels
constexpr int    DiagramHeight  = 440;
constexpr double DiagramScale   = 100.0;    // pixels per model unit
constexpr double DiagramCentreX[PuzzleLayers] = {200.0, 560.0};    // the axis in each view
constexpr double DiagramCentreY = 220.0;
constexpr double DiagramRimScale = 1.2;     // a side's band reaches this far out from the piece's rim

// The diagram of the pieces as they stand, as a whole SVG 1.1 document;
// false, and svg left empty, when a piece stands part of the way through a
// move. frame goes into the caption.
bool MakeDiagramSvg(long frame, int palette, std::string& svg);
