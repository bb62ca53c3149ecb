// trace.h -- the two console trace switches
//
// Trace messages print with printf only while their switch is on; the help
// banner and the dumps print regardless.
#pragma once

extern bool DebugPrint;     // trace messages of the model, moves and auto play; 'p' toggles it
extern bool DemoPrint;      // the demo script's messages; 'p' switches it on, 'c' and 's' off
