// main.cpp -- the entry point of vantor and vantor-manual
#include "app/viewer.h"

int main(int argc, char** argv)
{
    RunViewer(argc, argv);
    return 0;
}
