// program_info.h -- what vantor and vantor-manual answer to --help and --version
#pragma once
#include <string>
#include <vector>

// The first --help or --version among the arguments prints its text on
// standard output and returns true: the program then ends with status 0,
// before any window. Every other argument is left to GLUT.
bool PrintProgramInfo(int argc, char** argv);

// The program's own options, "--help" and "--version", in the table's order.
std::vector<std::string> ProgramOptionNames();
