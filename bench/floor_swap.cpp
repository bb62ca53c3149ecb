// floor_swap.cpp -- vantor-floor-swap: a frame that only clears and swaps,
// the lowest floor under the viewers' frame
#include <GL/gl.h>  // glClear

#include "bench/floor_window.h"

static void Start()
{
}

static void ClearFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int main(int argc, char** argv)
{
    return RunFloor(argc, argv, Start, ClearFrame);
}
