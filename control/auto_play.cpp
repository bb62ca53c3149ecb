// auto_play.cpp -- random moves from the C library's unseeded generator
//
// The generator is glibc's rand(), carried in the program and never seeded,
// so every run on every platform makes the same series of moves.
#include "control/auto_play.h"

#include <cstdio>   // printf: trace messages

#include "control/glibc_random.h"
#include "diag/trace.h"
#include "moves/animation.h"
#include "moves/requests.h"

bool AutoOn = false;

// The turn that a first value of 0..4 asks for; 0 asks for none.
static void RequestTurn(int first)
{
    switch (first) {
    case 1: DoActionCubeRotateUp(30);      break;
    case 2: DoActionCubeRotateUp(-30);     break;
    case 3: DoActionCubeRotateBottom(30);  break;
    case 4: DoActionCubeRotateBottom(-30); break;
    default:                               break;
    }
}

// After a turn has started the revolve request finds pieces moving and does
// nothing: a revolve takes effect only with first value 0.
void DoAutoCube()
{
    if (AnyCubeMoving())
        return;
    const int first = GlibcNextRandom() % 5;
    const int second = GlibcNextRandom() % 2;
    if (DebugPrint) printf("\n");
    if (DebugPrint) printf("--------------------\n");
    if (DebugPrint) printf("DoAutoCube 1:%d 2:%d\n", first, second);
    if (DebugPrint) printf("--------------------\n");
    if (DebugPrint) printf("\n");
    RequestTurn(first);
    if (second == 1)
        DoActionCubeRevolve();
}
