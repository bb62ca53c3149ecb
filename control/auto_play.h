// auto_play.h -- random moves, one request per frame at rest
#pragma once

extern bool AutoOn;     // run DoAutoCube each frame; 'a' toggles it, the demo switches it on

void DoAutoCube();      // at rest: draws two values of glibc's rand() and requests the moves they name
