// trace.h -- the two console trace switches
//
// Trace messages print with printf only while their switch is on; the help
// banner and the dumps print regardless. The switches are ground that every
// layer may use, the model included: this header includes nothing, and
// nothing else of diag/ sits below the model.
#pragma once

extern bool DebugPrint;     // trace messages of the model, moves and auto play; 'p' toggles it
extern bool DemoPrint;      // the demo script's messages; 'p' switches it on, 'c' and 's' off
