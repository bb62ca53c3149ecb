// diagram_output.cpp -- --diagram: the frames checked ahead, the files written
#include "replay/diagram_output.h"

#include <cstdio>   // fopencookie: console text dropped while the frames run ahead

#include "control/demo.h"
#include "control/frame.h"
#include "control/keyboard.h"
#include "control/program_state.h"
#include "model/diagram.h"
#include "model/slots.h"
#include "replay/move_sequence.h"
#include "replay/output_path.h"
#include "replay/solve_moves.h"

static std::string MidMoveText(const ReplayOutput& diagram)
{
    return OutputName(diagram) + ": frame " + std::to_string(diagram.First) +
           " shows a piece part of the way through a move; a diagram needs the puzzle at rest";
}

static long LastDiagramFrame(const ReplayOptions& options)
{
    long last = 0;
    for (const ReplayOutput& output : options.Outputs)
        if (output.Kind == OutputKind::Diagram && output.First > last)
            last = output.First;
    return last;
}

// Every diagram of the frame about to run finds the pieces at rest.
static bool DiagramsAtRest(const ReplayOptions& options, long frame, std::string& error)
{
    for (const ReplayOutput& output : options.Outputs) {
        if (output.Kind == OutputKind::Diagram && output.First == frame && !ReadPuzzleSlots().Whole) {
            error = MidMoveText(output);
            return false;
        }
    }
    return true;
}

// The replay's frames as replay.cpp runs them, without pictures: the keys
// after each frame, then the moves due. An esc ends them, as it ends the run.
static bool RunAheadTo(const ReplayOptions& options, long last, std::string& error)
{
    DemoOn = options.Demo;
    SimulateStartUp();
    MoveSequence moves;
    moves.Keys = options.Moves;
    moves.Columns = options.MoveColumns;
    ScrambleMoves(options, moves);
    size_t next = 0;
    for (long frame = 0;; frame++) {
        if (!DiagramsAtRest(options, frame + 1, error))
            return false;
        if (frame + 1 == last)
            return true;
        for (; next < options.Keys.size() && options.Keys[next].AfterFrames == frame; next++) {
            if (options.Keys[next].Code == EscKeyCode)
                return true;
            Keyboard(options.Keys[next].Code, 0, 0);
        }
        while (SendNextMove(moves) != MoveSent::None) {}
        SimulateFrame();
    }
}

static ssize_t DropText(void*, const char*, size_t size)
{
    return static_cast<ssize_t>(size);
}

bool CheckDiagramFrames(const ReplayOptions& options, std::string& error)
{
    const long last = LastDiagramFrame(options);
    if (last == 0 || options.SolveFrom >= 0)
        return true;
    const cookie_io_functions_t dropped = {nullptr, DropText, nullptr, nullptr};
    FILE* nowhere = fopencookie(nullptr, "w", dropped);
    if (nowhere == nullptr)
        return true;    // the run checks each diagram when it comes
    fflush(stdout);
    FILE* console = stdout;
    stdout = nowhere;   // glibc lets stdout be assigned; printf writes to it
    const bool atRest = RunAheadTo(options, last, error);
    stdout = console;
    fclose(nowhere);
    RestoreStartValues();
    return atRest;
}

bool WriteDiagram(const ReplayOutput& diagram, int palette, std::string& error)
{
    std::string svg, reason;
    if (!MakeDiagramSvg(diagram.First, palette, svg)) {
        error = MidMoveText(diagram);
        return false;
    }
    OutputFile file;
    if (CreateOutputFile(diagram.Path, file, reason)) {
        WriteOutput(file, svg.data(), svg.size());
        if (CommitOutputFile(file, reason))
            return true;
    }
    error = OutputName(diagram) + ": cannot write '" + diagram.Path + "': " + reason;
    return false;
}
