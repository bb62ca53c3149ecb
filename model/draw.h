// draw.h -- the faces of the 16 pieces as GL quads
#pragma once

// Emits a colour and four vertices per face of all 16 pieces (88 quads) and
// counts each piece's Frame. Call between glBegin(GL_QUADS) and glEnd.
void DrawCubes();
