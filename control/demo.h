// demo.h -- the demo script: timed phases of auto play, speed and view spins
//
// A cycle is 8400 frames; each phase sets the pending speed and the spins.
#pragma once

extern bool DemoOn;         // run DemoUpdate each frame; on at start in vantor only
extern int  DemoCounter;    // demo steps taken in the current cycle, 0..8400

struct DemoPhase {
    int EndFrame;   // counter value at which the phase ends
    int Speed;      // move speed of the phase
    int Pattern;    // row of CameraPatterns
};

constexpr DemoPhase DemoSchedule[] = {
    {3600,  2, 0},
    {4200, 30, 1},
    {7800,  2, 2},
    {8400, 30, 3},
};
constexpr int DemoPhaseCount = static_cast<int>(sizeof DemoSchedule / sizeof DemoSchedule[0]);

// Columns: CamRotXYZ, CamRotX, CamRotY, CamRotZ.
constexpr bool CameraPatterns[][4] = {
    {true, false, false, false},
    {true, true,  false, false},
    {true, true,  true,  false},
    {true, true,  true,  true},
};

constexpr int DemoAutoFrame = 60;   // counter value at which auto play goes on

void DemoUpdate();  // one step of the script
void DemoStart();   // counter, spin angles and puzzle from the start; phase 0
void DemoStop();    // counter 0, auto play off, spin about (1,1,1) only
