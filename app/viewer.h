// viewer.h -- the window and the frame cycle
//
// Display serves as both display and idle callback, so the animation advances
// exactly one step per drawn frame.
#pragma once

#include <GL/gl.h>  // GLuint

constexpr int WindowWidth  = 800;   // window size at start, pixels
constexpr int WindowHeight = 600;

extern GLuint CubeList;     // display list of the 16 pieces' faces; reserved once at start-up

int  RunViewer(int argc, char** argv);  // start-up, then the GLUT main loop
void StartViewer(int* argc, char** argv);   // start-up steps up to the callbacks
void OpenViewerWindow(const char* title);   // after glutInit: the window and its GL state (the floor programs too)
void SetViewerGlState();    // the GL state of a new window, in the current context
void StartFrameCycle();     // the banner, the solved puzzle and its faces compiled: start-up after the window
void RunMainLoop();         // the callbacks, then the GLUT main loop
void RunFrame();            // one frame, all but the buffer swap
void Display();             // one frame: RunFrame, the swap, then EndFrame (app/frame_end.h)
void Reshape(int width, int height);    // a zero width or height is ignored
// A camera in front of Reshape's projection, turned about the puzzle's centre
// 7 units in front of the eye: the page's drag and links' view=YAW,PITCH.
void TurnCamera(float yaw, float pitch);
void CompileCubeList();     // the pieces' current faces into CubeList, counting each piece's Frame
void RefreshCubeList();     // the same without counting: after RestartProgram or RestoreProgramState
