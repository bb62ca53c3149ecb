// replay_options.cpp -- parsing and checking the replay's command line
#include "replay/replay_options.h"

#include <algorithm>    // stable_sort: keys and snapshots by frame
#include <cerrno>       // errno: why a PNG path cannot be written
#include <cstdio>       // printf: the usage; fopen: the PNG path check
#include <cstring>      // strerror
#include <sys/stat.h>   // stat: whether the PNG file was there before the check

constexpr unsigned char EscCode = 27;

static std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Digits only, no sign or blanks; checked against the limit digit by digit.
static bool ParseCount(const std::string& text, long& value)
{
    if (text.empty())
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > MaxReplayFrames)
            return false;
    }
    return true;
}

static std::string CountRangeText()
{
    return "not a whole number from 0 to " + std::to_string(MaxReplayFrames);
}

// N:REST at the first colon, so REST may hold colons of its own.
static bool SplitAtColon(const std::string& text, std::string& left, std::string& right)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    left = text.substr(0, colon);
    right = text.substr(colon + 1);
    return true;
}

// One character, delivered as it is (also one without a command), or "esc".
static bool ParseKeyCode(const std::string& text, unsigned char& code)
{
    if (text == "esc") {
        code = EscCode;
        return true;
    }
    if (text.size() != 1)
        return false;
    code = static_cast<unsigned char>(text[0]);
    return true;
}

static bool ParseFramesArg(const std::string& arg, ReplayOptions& options, std::string& error)
{
    if (options.Frames >= 0) {
        error = "--frames " + Quoted(arg) + ": --frames given more than once";
        return false;
    }
    if (!ParseCount(arg, options.Frames)) {
        error = "--frames " + Quoted(arg) + ": " + CountRangeText();
        return false;
    }
    return true;
}

static bool ParseKeyArg(const std::string& arg, ReplayOptions& options, std::string& error)
{
    std::string frame, key;
    ReplayKey entry{0, 0, arg};
    if (!SplitAtColon(arg, frame, key)) {
        error = "--key " + Quoted(arg) + ": expected N:C";
        return false;
    }
    if (!ParseCount(frame, entry.AfterFrames)) {
        error = "--key " + Quoted(arg) + ": frame " + Quoted(frame) + " is " + CountRangeText();
        return false;
    }
    if (!ParseKeyCode(key, entry.Code)) {
        error = "--key " + Quoted(arg) + ": unknown key " + Quoted(key) + " (one character or esc)";
        return false;
    }
    options.Keys.push_back(entry);
    return true;
}

static bool ParseSnapshotArg(const std::string& arg, ReplayOptions& options, std::string& error)
{
    std::string frame;
    ReplaySnapshot entry{0, "", arg};
    if (!SplitAtColon(arg, frame, entry.Path) || entry.Path.empty()) {
        error = "--snapshot " + Quoted(arg) + ": expected N:FILE.png";
        return false;
    }
    if (!ParseCount(frame, entry.Frame)) {
        error = "--snapshot " + Quoted(arg) + ": frame " + Quoted(frame) + " is " + CountRangeText();
        return false;
    }
    options.Snapshots.push_back(entry);
    return true;
}

// The options that take a value: name, the value's form, its parser.
struct ValueOption {
    const char* name;
    const char* form;
    bool (*parse)(const std::string& value, ReplayOptions& options, std::string& error);
};

constexpr ValueOption ValueOptions[] = {
    {"--frames",   "N",          ParseFramesArg},
    {"--key",      "N:C",        ParseKeyArg},
    {"--snapshot", "N:FILE.png", ParseSnapshotArg},
};

static const ValueOption* FindValueOption(const std::string& name)
{
    for (const ValueOption& option : ValueOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

// Left to right; --help and --version end the parse at once.
static bool ParseArguments(int argc, char** argv, ReplayOptions& options, std::string& error)
{
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            options.Help = true;
            return true;
        }
        if (arg == "--version") {
            options.Version = true;
            return true;
        }
        if (arg == "--demo") {
            options.Demo = true;
            continue;
        }
        const ValueOption* option = FindValueOption(arg);
        if (option == nullptr) {
            error = "unknown option " + Quoted(arg) + " (see --help)";
            return false;
        }
        if (i + 1 == argc) {
            error = arg + ": missing its value " + option->form;
            return false;
        }
        if (!option->parse(argv[++i], options, error))
            return false;
    }
    return true;
}

// Keys may come after the last frame; a snapshot needs a frame that runs.
static bool CheckFrameRanges(const ReplayOptions& options, std::string& error)
{
    const std::string limit = std::to_string(options.Frames);
    for (const ReplayKey& key : options.Keys) {
        if (key.AfterFrames > options.Frames) {
            error = "--key " + Quoted(key.Argument) + ": frame " + std::to_string(key.AfterFrames) +
                    " is beyond --frames " + limit;
            return false;
        }
    }
    for (const ReplaySnapshot& shot : options.Snapshots) {
        if (shot.Frame < 1 || shot.Frame > options.Frames) {
            error = "--snapshot " + Quoted(shot.Argument) + ": frame " + std::to_string(shot.Frame) +
                    " is not from 1 to --frames " + limit;
            return false;
        }
    }
    return true;
}

// Opens for appending, so an existing file keeps its bytes; a file that only
// the check created is removed again.
static bool CheckWritable(const ReplaySnapshot& shot, std::string& error)
{
    struct stat before;
    const bool existed = stat(shot.Path.c_str(), &before) == 0;
    FILE* file = fopen(shot.Path.c_str(), "ab");
    if (file == nullptr) {
        error = "--snapshot " + Quoted(shot.Argument) + ": cannot write " + Quoted(shot.Path) + ": " +
                strerror(errno);
        return false;
    }
    fclose(file);
    if (!existed)
        remove(shot.Path.c_str());
    return true;
}

static bool CheckSnapshotPaths(const ReplayOptions& options, std::string& error)
{
    for (const ReplaySnapshot& shot : options.Snapshots)
        if (!CheckWritable(shot, error))
            return false;
    return true;
}

static void SortByFrame(ReplayOptions& options)
{
    std::stable_sort(options.Keys.begin(), options.Keys.end(),
                     [](const ReplayKey& a, const ReplayKey& b) { return a.AfterFrames < b.AfterFrames; });
    std::stable_sort(options.Snapshots.begin(), options.Snapshots.end(),
                     [](const ReplaySnapshot& a, const ReplaySnapshot& b) { return a.Frame < b.Frame; });
}

bool ParseReplayOptions(int argc, char** argv, ReplayOptions& options, std::string& error)
{
    if (!ParseArguments(argc, argv, options, error))
        return false;
    if (options.Help || options.Version)
        return true;
    if (options.Frames < 0) {
        error = "--frames N is required (see --help)";
        return false;
    }
    if (!CheckFrameRanges(options, error) || !CheckSnapshotPaths(options, error))
        return false;
    SortByFrame(options);
    return true;
}

void PrintReplayUsage()
{
    printf("Usage: vantor-replay --frames N [--demo] [--key N:C]... [--snapshot N:FILE.png]...\n");
    printf("\n");
    printf("Runs the viewer frame by frame: the same start-up, frames and keyboard\n");
    printf("commands as vantor and vantor-manual, with keys delivered exactly between\n");
    printf("the frames given. The console output is the viewer's own, byte for byte,\n");
    printf("and the same on every run. Ends with status 0 after the last frame, or at\n");
    printf("once on the key esc, as the viewer does.\n");
    printf("\n");
    printf("  --frames N            run N frames, N from 0 to %ld; required\n", MaxReplayFrames);
    printf("  --demo                start with the demo running, as vantor does;\n");
    printf("                        without it, start as vantor-manual does\n");
    printf("  --key N:C             deliver key C once N frames have run (N from 0, before\n");
    printf("                        the first frame, to the --frames value, after the last);\n");
    printf("                        C is one character, delivered as it is, or esc;\n");
    printf("                        repeatable, keys at the same N go in the order given\n");
    printf("  --snapshot N:FILE.png write the picture that frame N drew (N from 1 to the\n");
    printf("                        --frames value), read back before the buffer swap, as\n");
    printf("                        an 800 x 600 RGB PNG file; repeatable\n");
    printf("  --help                print this text and end\n");
    printf("  --version             print the program's name and version and end\n");
    printf("\n");
    printf("Without DISPLAY a private Xvfb is started for the run and stopped at its end.\n");
    printf("Bad input gets one line on standard error naming the argument and exit\n");
    printf("status 2, before any frame runs and with nothing written.\n");
}

void PrintReplayVersion()
{
    printf("vantor-replay %s\n", VANTOR_VERSION);
}
