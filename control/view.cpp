// view.cpp -- the view state and its per-frame arithmetic
//
// Every sum is stored as a 32-bit float; the reversal thresholds are doubles
// compared with the stored value.
#include "control/view.h"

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

static void AdvanceSpin(bool on, float& angle)
{
    if (on)
        angle = angle + SpinStep;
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
