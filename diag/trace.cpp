// trace.cpp -- the two console trace switches, both off at start
#include "diag/trace.h"

bool DebugPrint = false;
bool DemoPrint  = false;
