// demo_on.cpp -- the one definition in which the two programs differ
#include "control/demo.h"

bool DemoOn = DEMO_ON_AT_START;
