// program_info.cpp -- the --help and --version texts of vantor and vantor-manual
//
// The program's name, version and start value of DemoOn are compiled in
// (VANTOR_PROGRAM, VANTOR_VERSION, DEMO_ON_AT_START), so the texts do not
// depend on the name the program was started by.
#include "app/program_info.h"

#include <cstdio>   // printf
#include <cstring>  // strcmp
#include <string>
#include <vector>

static void PrintUsage()
{
    printf("Usage: %s [GLUT OPTION]...\n", VANTOR_PROGRAM);
    printf("       %s --help | --version\n", VANTOR_PROGRAM);
    printf("\n");
    printf("Shows a two-layer twisty puzzle in an 800 x 600 window and animates its\n");
    printf("moves, one step per drawn frame. Keys typed into the window turn the layers\n");
    printf("(1 2 4 5) and revolve the right half (3); the help banner that the program\n");
    printf("prints on standard output at start lists the keys, h prints it again, and\n");
    printf("Esc ends the program.\n");
    printf("\n");
    if (DEMO_ON_AT_START) {
        printf("vantor starts with the demo running: it switches auto play, the speed and\n");
        printf("the view's spins on a frame counter. d stops it, s stops everything.\n");
        printf("vantor-manual is the same program with the demo off at start.\n");
    } else {
        printf("vantor-manual starts with the solved puzzle and the demo off, the view\n");
        printf("spinning about the (1,1,1) axis: s (or t) stops the spin, d starts the\n");
        printf("demo. vantor is the same program with the demo running at start.\n");
    }
    printf("\n");
    printf("Every argument but --help and --version goes to GLUT as it is, for example\n");
    printf("-display DISPLAY. The manual page vantor(6) tells the rest.\n");
}

static void PrintVersion()
{
    printf("%s %s\n", VANTOR_PROGRAM, VANTOR_VERSION);
}

// The program's own options; GLUT takes its own from the other arguments.
struct ProgramOption {
    const char* name;
    void (*print)();
};

constexpr ProgramOption ProgramOptions[] = {
    {"--help",    PrintUsage},
    {"--version", PrintVersion},
};

std::vector<std::string> ProgramOptionNames()
{
    std::vector<std::string> names;
    for (const ProgramOption& option : ProgramOptions)
        names.push_back(option.name);
    return names;
}

bool PrintProgramInfo(int argc, char** argv)
{
    for (int i = 1; i < argc; i++)
        for (const ProgramOption& option : ProgramOptions)
            if (strcmp(argv[i], option.name) == 0) {
                option.print();
                return true;
            }
    return false;
}
