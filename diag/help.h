// help.h -- the help banner
#pragma once

// The banner's signature and web-log lines; the window title is the two joined.
constexpr char AuthorSignature[] = "2026 Vantor developers ";
constexpr char WebLogAddress[]   = "https://vantor.example.org/";

void PrintHelp();   // the 40 lines of the banner, whatever the trace switches say
