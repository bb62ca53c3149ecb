// dump.h -- the piece records on the console
#pragma once

void DumpCubeInfo();    // all 16 records, row 0 then row 1 (292 lines), whatever the trace switches say
