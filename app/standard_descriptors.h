// standard_descriptors.h -- standard input, output and error always open
#pragma once

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null, so that no
// file or connection opened later (the X connection above all) takes its
// number and receives the console text. Call first thing in main.
void OpenStandardDescriptors();
