// help.cpp -- the help banner, one printf per line
//
// Fixed text, not generated from the key table: Esc, 's' and 'o' are not listed.
#include "diag/help.h"

#include <cstdio>   // printf

// Writes a fixed banner to standard output: the title, the keys by group, then the signature and
// address lines kept in help.h. SimulateStartUp calls it once and the 'h' row of KeyTable on
// request; it changes none of the program's state, so it can run in the middle of a move. A key
// changed in KeyTable has to be changed here by hand.
void PrintHelp()
{
    printf("\n");
    printf("Title: Karvo\n");
    printf("\n");
    printf("Keyboard: \n");
    printf("  \n");
    printf("  > Demo Operation: \n");
    printf("  d: Toggle: Demo Start / Stop\n");
    printf("  \n");
    printf("  > Auto Cube Operation: \n");
    printf("  a: Toggle: Auto Start / Stop\n");
    printf("  m: Speed: Max\n");
    printf("  n: Speed: Min\n");
    printf("  q: Speed: Up\n");
    printf("  w: Speed: Down\n");
    printf("  \n");
    printf("  > Manual Operations: \n");
    printf("  1: Rotate Upper (30 degree)\n");
    printf("  2: Rotate Upper (-30 degree)\n");
    printf("  3: [ Revolve ] \n");
    printf("  4: Rotate Bottom (30 degree)\n");
    printf("  5: Rotate Bottom (-30 degree)\n");
    printf("  \n");
    printf("  r / i: Reset Cube\n");
    printf("  \n");
    printf("  > View: \n");
    printf("  x: Toggle: Camera Rotation (x-YZ)\n");
    printf("  y: Toggle: Camera Rotation (y-XZ)\n");
    printf("  z: Toggle: Camera Rotation (z-XY)\n");
    printf("  t: Toggle: Camera Rotation (XYZ) \n");
    printf("  c: Toggle: Camera Reset ( First Position ) \n");
    printf("  \n");
    printf("  > Help: \n");
    printf("  h: Title and Help Message \n");
    printf("  p: Dump Debug Print Messages \n");
    printf("  \n");
    printf("  \n");
    // Passed as an argument to %s rather than as the format, so a percent sign in the text would
    // print as it stands.
    printf("%s\n", AuthorSignature);
    printf("%s\n", WebLogAddress);
    printf("\n");
    printf("\n");
}
