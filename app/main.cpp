// main.cpp -- the entry point of vantor and vantor-manual
//
// --help and --version are answered before any window; every other argument
// goes to GLUT. The window gets its class before the first frame. SIGTERM,
// SIGINT and SIGHUP end the program between two frames.
#include "app/ending_signals.h"
#include "app/program_info.h"
#include "app/standard_descriptors.h"
#include "app/viewer.h"
#include "app/window_class.h"

int main(int argc, char** argv)
{
    OpenStandardDescriptors();
    if (PrintProgramInfo(argc, argv))
        return 0;
    EndFramesOnSignals();
    StartViewer(&argc, argv);
    SetWindowClass(VANTOR_PROGRAM);
    RunMainLoop();
    return 0;
}
