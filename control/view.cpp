// view.cpp -- the view state and its per-frame arithmetic
//
// Every sum is stored as a 32-bit float; the reversal thresholds are doubles
// compared with the stored value.
#include "control/view.h"

#include "control/frame.h"

bool  CamRotXYZ   = true;
bool  CamRotX     = false;
bool  CamRotY     = false;
bool  CamRotZ     = false;
float CamAngleXYZ = 0.0f;
float CamAngleX   = 0.0f;
float CamAngleY   = 0.0f;
float CamAngleZ   = 0.0f;

bool  PulseOn     = true;
float PulseScale  = 1.2f;
float PulseStep   = 0.01f;
bool  HoverOn     = true;
float HoverOffset = 0.1f;
float HoverStep   = 0.001f;

constexpr double OscillatorHigh = 1.5;
constexpr double OscillatorLow  = 0.8;

constexpr float FullTurn = 360.0f;  // a spin past it goes on from the remainder

// Taken off only once past a full turn, so the first turn runs 2, 4, .., 360
// as ever; after that every angle stays a small whole number, exact in a
// float (unreduced, the sum would stop growing after 2^24 steps).
static void AdvanceSpin(bool on, float& angle)
{
    if (!on)
        return;
    angle = angle + SpinStep;
    if (angle > FullTurn)
        angle = angle - FullTurn;
}

void AdvanceSpins()
{
    AdvanceSpin(CamRotXYZ, CamAngleXYZ);
    AdvanceSpin(CamRotX, CamAngleX);
    AdvanceSpin(CamRotY, CamAngleY);
    AdvanceSpin(CamRotZ, CamAngleZ);
}

// The new sign acts from the next frame on.
static void ReverseAtBounds(float value, float& step)
{
    if (value >= OscillatorHigh || value <= OscillatorLow)
        step = -step;
}

void AdvancePulse()
{
    if (!PulseOn)
        return;
    PulseScale = PulseScale + PulseStep;
    ReverseAtBounds(PulseScale, PulseStep);
}

// Starting at 0.1, below the band, the hover reverses every frame: a wobble
// of 0.001 rather than a sweep from 0.8 to 1.5.
void AdvanceHover()
{
    if (!HoverOn)
        return;
    HoverOffset = HoverOffset - HoverStep;
    ReverseAtBounds(HoverOffset, HoverStep);
}

void ResetSpinAngles()
{
    CamAngleXYZ = 0.0f;
    CamAngleX = 0.0f;
    CamAngleY = 0.0f;
    CamAngleZ = 0.0f;
}

void SetSpins(bool xyz, bool x, bool y, bool z)
{
    CamRotXYZ = xyz;
    CamRotX = x;
    CamRotY = y;
    CamRotZ = z;
}

void StopSpins()
{
    SetSpins(false, false, false, false);
}

// One of the frame's steps; here, where the three view steps are inlined into it.
void AdvanceView()
{
    AdvanceSpins();
    AdvancePulse();
    AdvanceHover();
}
