// diagram_output.h -- --diagram: the position at a frame as a flat SVG diagram
//
// A diagram of frame N shows the pieces as the picture of frame N does: as
// frame N - 1 left them, before the keys after it. Only a puzzle at rest
// can be drawn flat. No GL here.
#pragma once

#include <string>

#include "replay/replay_options.h"

// Before any frame runs: when the options alone decide every move (no
// --solve), runs the frames up to the last diagram's ahead, with no picture
// and its console text dropped, and refuses a diagram whose frame shows a
// piece part of the way through a move. Leaves every global of the
// program's state at its start value, as before start-up.
bool CheckDiagramFrames(const ReplayOptions& options, std::string& error);

// The pieces as they stand into the diagram's file, in the palette given;
// false with the line to report when a piece is part of the way through a
// move or the file cannot be written, which leaves whatever was there.
bool WriteDiagram(const ReplayOutput& diagram, int palette, std::string& error);
