// frame.h -- one frame's steps, with or without drawing
//
// A frame is AdvanceView, the picture (drawn by the viewer, or not at all),
// AdvancePuzzle, and the pieces' new faces (compiled into the display list,
// or only counted). The drawing only reads what the steps computed, so a
// simulated frame leaves the very state a drawn one does, console bytes and
// every piece's Frame included.
#pragma once

void AdvanceView();         // the spins, the pulse and the hover, for this frame's picture
void AdvancePuzzle();       // the demo step, the auto-play step, then UpdateCubes
void SimulateFrame();       // one whole frame without GL: its steps, the faces only counted
void SimulateStartUp();     // start-up without a window: the banner, the solved puzzle counted once
