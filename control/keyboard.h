// keyboard.h -- the 23 single-key commands
#pragma once

// The GLUT keyboard callback. Routes one character code to its command;
// every other code does nothing. The pointer position is not used.
void Keyboard(unsigned char key, int x, int y);

void SelectSpeedIndex(int index);   // SpeedIndex = index; SelectedSpeed its table entry
