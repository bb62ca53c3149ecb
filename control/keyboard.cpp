// keyboard.cpp -- the keyboard handler: one command per key, nothing queued
//
// A move key pressed while pieces move is lost: the requests refuse silently.
#include "control/keyboard.h"

#include <cstdlib>  // exit: the Esc key

#include "control/auto_play.h"
#include "control/demo.h"
#include "control/view.h"
#include "diag/dump.h"
#include "diag/help.h"
#include "diag/trace.h"
#include "model/reset.h"
#include "moves/animation.h"
#include "moves/requests.h"

constexpr unsigned char EscKey = 27;
constexpr int DefaultSpeedIndex = 1;    // speed 2
constexpr int MaxSpeedIndex = SpeedCount - 1;

void SelectSpeedIndex(int index)
{
    SpeedIndex = index;
    SelectedSpeed = SpeedTable[SpeedIndex];
}

// 'q' wraps from the fastest to the slowest speed.
static void SpeedUp()
{
    SelectSpeedIndex(SpeedIndex + 1 > MaxSpeedIndex ? 0 : SpeedIndex + 1);
}

// 'w' stops at the slowest speed.
static void SpeedDown()
{
    SelectSpeedIndex(SpeedIndex - 1 < 0 ? 0 : SpeedIndex - 1);
}

static void ToggleDemo()
{
    DemoOn = !DemoOn;
    if (DemoOn)
        DemoStart();
    else
        DemoStop();
}

// Puzzle solved and spins stopped; auto play, demo, speed and angles untouched.
static void ResetPuzzle()
{
    ResetCubes();
    StopSpins();
}

// Moving pieces stay where the move had brought them.
static void StopEverything()
{
    AutoOn = false;
    DemoOn = false;
    StopSpins();
    SelectSpeedIndex(DefaultSpeedIndex);
    ClearCubeStates();
    DemoPrint = false;
}

static void ResetCamera()
{
    ResetSpinAngles();
    SelectSpeedIndex(DefaultSpeedIndex);
    DemoPrint = false;
}

static void ToggleTraces()
{
    DebugPrint = !DebugPrint;
    DemoPrint = true;
}

void Keyboard(unsigned char key, int, int)
{
    switch (key) {
    case EscKey: exit(0);
    case '1': DoActionCubeRotateUp(30);             break;
    case '2': DoActionCubeRotateUp(-30);            break;
    case '3': DoActionCubeRevolve();                break;
    case '4': DoActionCubeRotateBottom(30);         break;
    case '5': DoActionCubeRotateBottom(-30);        break;
    case 'a': AutoOn = !AutoOn;                     break;
    case 'c': ResetCamera();                        break;
    case 'd': ToggleDemo();                         break;
    case 'h': PrintHelp();                          break;
    case 'i': ResetPuzzle();                        break;
    case 'm': SelectSpeedIndex(MaxSpeedIndex);      break;
    case 'n': SelectSpeedIndex(DefaultSpeedIndex);  break;
    case 'o': DumpCubeInfo();                       break;
    case 'p': ToggleTraces();                       break;
    case 'q': SpeedUp();                            break;
    case 'r': ResetPuzzle();                        break;
    case 's': StopEverything();                     break;
    case 't': CamRotXYZ = !CamRotXYZ;               break;
    case 'w': SpeedDown();                          break;
    case 'x': CamRotX = !CamRotX;                   break;
    case 'y': CamRotY = !CamRotY;                   break;
    case 'z': CamRotZ = !CamRotZ;                   break;
    default:                                        break;
    }
}
