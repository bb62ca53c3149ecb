// dump.h -- the piece records on the console
#pragma once

class Cube;

void DumpCube(const Cube& cube);    // one record: state, angles and vertices

void DumpCubeInfo();    // all 16 records, row 0 then row 1 (292 lines), whatever the trace switches say
