// view.h -- the view state: four spins and two oscillators
//
// It lives with the control sources because the keys and the demo switch it;
// the frame cycle only advances it and reads it for the view transform.
//
// A spin angle grows by 2 per frame up to 360 and then goes on from 2, so it
// stays exact over any run length. The keys and the demo write the spin
// switches and angles; the oscillators change only in the frame cycle.
#pragma once

// ---- view spins ----
extern bool  CamRotXYZ;     // advance CamAngleXYZ each frame (on at start)
extern bool  CamRotX;       // advance CamAngleX each frame
extern bool  CamRotY;       // advance CamAngleY each frame
extern bool  CamRotZ;       // advance CamAngleZ each frame
extern float CamAngleXYZ;   // degrees about the axis (1, 1, 1)
extern float CamAngleX;     // degrees about X
extern float CamAngleY;     // degrees about Y
extern float CamAngleZ;     // degrees about Z

// ---- oscillators ----
extern bool  PulseOn;       // run the pulse oscillator
extern float PulseScale;    // length of the rotation axes passed to GL
extern float PulseStep;     // signed change of PulseScale per frame (added)
extern bool  HoverOn;       // run the hover oscillator
extern float HoverOffset;   // shift of the puzzle along its own -Y axis, model units
extern float HoverStep;     // signed change of HoverOffset per frame (subtracted)

constexpr float SpinStep = 2.0f;    // degrees per frame of a running spin

void AdvanceSpins();        // each spin that is on turns by SpinStep; past 360, 360 comes off
void AdvancePulse();        // one pulse step, reversing at 1.5 and 0.8
void AdvanceHover();        // one hover step, reversing at 1.5 and 0.8
void ResetSpinAngles();     // the four angles back to 0, the orientation at start
void SetSpins(bool xyz, bool x, bool y, bool z);    // the four spin switches at once
void StopSpins();           // the four spin switches off
