// main.cpp -- the entry point of vantor and vantor-manual
#include "app/standard_descriptors.h"
#include "app/viewer.h"

int main(int argc, char** argv)
{
    OpenStandardDescriptors();
    RunViewer(argc, argv);
    return 0;
}
