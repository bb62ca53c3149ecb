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

// Turns one typed character into one function call: Keyboard finds the row of KeyTable with that
// code and runs its function before returning. The move rows call the request functions with their
// angle, while most of the others set or flip globals that the frame's steps read later, so a
// toggled spin first turns at the next AdvanceView. KeyRoles only pairs names with codes and takes
// no part in the lookup.
constexpr int DefaultSpeedIndex = 1;    // speed 2
constexpr int MaxSpeedIndex = SpeedCount - 1;

// 'q' wraps from the fastest to the slowest speed.
static void SpeedUp()
{
    // Tested before the call, so an index past MaxSpeedIndex is not passed on: from MaxSpeedIndex
    // the sum is one too many and 0 is selected.
    SelectSpeedIndex(SpeedIndex + 1 > MaxSpeedIndex ? 0 : SpeedIndex + 1);
}

// 'w' stops at the slowest speed.
static void SpeedDown()
{
    // At index 0 the difference is -1, so 0 is selected again.
    SelectSpeedIndex(SpeedIndex - 1 < 0 ? 0 : SpeedIndex - 1);
}

static void ToggleDemo()
{
    DemoOn = !DemoOn;
    // Tests the value just flipped: a press while the demo is off makes DemoOn true and takes the
    // DemoStart branch.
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
    // Cleared directly, not through DemoStop, so this leaves DemoCounter alone; the next 'd' finds
    // DemoOn off and goes through DemoStart.
    DemoOn = false;
    StopSpins();
    SelectSpeedIndex(DefaultSpeedIndex);
    ClearCubeStates();
    DemoPrint = false;
}

static void ResetCamera()
{
    // Only the angles go to 0, not the spin switches: a spin that is on goes on from there, at 2
    // degrees after the next frame.
    ResetSpinAngles();
    SelectSpeedIndex(DefaultSpeedIndex);
    DemoPrint = false;
}

static void ToggleTraces()
{
    DebugPrint = !DebugPrint;
    // Set, not flipped: a second 'p' turns DebugPrint off again but leaves DemoPrint on until 'c'
    // or 's'.
    DemoPrint = true;
}

static void ToggleAutoPlay() { AutoOn = !AutoOn; }
static void ToggleSpinXYZ()  { CamRotXYZ = !CamRotXYZ; }
static void ToggleSpinX()    { CamRotX = !CamRotX; }
static void ToggleSpinY()    { CamRotY = !CamRotY; }
static void ToggleSpinZ()    { CamRotZ = !CamRotZ; }
static void Quit()           { exit(0); }

// In the order of the page's buttons: moves, auto play and demo, speeds,
// view, the puzzle, the console, quit.
const KeyCommand KeyTable[] = {
    {UpperPlusKey,     "1",   "upper layer 30° counter-clockwise seen from above", [] { DoActionCubeRotateUp(30); }},
    {UpperMinusKey,    "2",   "upper layer 30° clockwise seen from above",         [] { DoActionCubeRotateUp(-30); }},
    {RevolveKey,       "3",   "revolve: a half turn of the right half",            [] { DoActionCubeRevolve(); }},
    {BottomPlusKey,    "4",   "bottom layer 30° clockwise seen from below",        [] { DoActionCubeRotateBottom(30); }},
    {BottomMinusKey,   "5",   "bottom layer 30° counter-clockwise seen from below", [] { DoActionCubeRotateBottom(-30); }},
    {AutoPlayKey,      "a",   "auto play on / off",            ToggleAutoPlay},
    {DemoKey,          "d",   "demo on / off",                 ToggleDemo},
    {FastestKey,       "m",   "fastest speed",                 [] { SelectSpeedIndex(MaxSpeedIndex); }},
    {DefaultSpeedKey,  "n",   "default speed",                 [] { SelectSpeedIndex(DefaultSpeedIndex); }},
    {FasterKey,        "q",   "faster speed",                  SpeedUp},
    {SlowerKey,        "w",   "slower speed",                  SpeedDown},
    {'x',              "x",   "spin about X on / off",         ToggleSpinX},
    {'y',              "y",   "spin about Y on / off",         ToggleSpinY},
    {'z',              "z",   "spin about Z on / off",         ToggleSpinZ},
    {'t',              "t",   "spin about (1,1,1) on / off",   ToggleSpinXYZ},
    {ResetViewKey,     "c",   "view and speed back to start",  ResetCamera},
    {ResetKey,         "r",   "back to the solved puzzle",     ResetPuzzle},
    {ResetAlsoKey,     "i",   "back to the solved puzzle",     ResetPuzzle},
    {StopKey,          "s",   "stop everything",               StopEverything},
    {'h',              "h",   "help banner",                   PrintHelp},
    {'o',              "o",   "dump the pieces",               DumpCubeInfo},
    {'p',              "p",   "traces on / off",               ToggleTraces},
    {EscKey,           "Esc", "quit",                          Quit},
};

// The array's size is fixed by KeyRoleCount in the header, so a missing row would compile and
// leave a null Name at the end. ResetKey must stay ahead of ResetAlsoKey, as the first row of a
// role is its own key.
const KeyRole KeyRoles[] = {
    {"upper+",        UpperPlusKey},
    {"upper-",        UpperMinusKey},
    {"revolve",       RevolveKey},
    {"bottom+",       BottomPlusKey},
    {"bottom-",       BottomMinusKey},
    {"auto-play",     AutoPlayKey},
    {"demo",          DemoKey},
    {"fastest",       FastestKey},
    {"default-speed", DefaultSpeedKey},
    {"faster",        FasterKey},
    {"slower",        SlowerKey},
    {"reset-view",    ResetViewKey},
    {"reset",         ResetKey},
    {"reset",         ResetAlsoKey},
    {"stop",          StopKey},
    {"esc",           EscKey},
};

void Keyboard(unsigned char key, int, int)
{
    for (const KeyCommand& command : KeyTable) {
        // Codes are compared exactly, so 'X' does not match the 'x' row. The search ends at the
        // first match; a second row with the same code would not run.
        if (command.Code == key) {
            command.Run();
            return;
        }
    }
}
