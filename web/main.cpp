// main.cpp -- the entry point of the two pages, vantor.html and vantor-manual.html
//
// Start-up is the desktop's up to the callbacks. Then main returns, and the
// page runs the frame cycle itself: one WebFrame per animation frame, each key
// through WebKey between frames (a GLUT main loop would return at once in a
// browser, and its idle callback is not tied to the animation frames). The
// keyboard callback stays unregistered, so that keys reach the program only
// while the canvas has the focus. Esc ends the program through exit(0), which
// the page sees and answers by stopping the frame cycle for good.
//
// The page's timeline and status line read the puzzle and the notation through
// the other functions here; none of them prints anything.
#include <GL/glut.h>        // glutReshapeFunc
#include <emscripten.h>     // EMSCRIPTEN_KEEPALIVE: the page calls these

#include <algorithm>        // copy: an image's record
#include <cstdint>          // uintptr_t: addresses for the page
#include <cstdio>           // setvbuf: the console unbuffered, or buffered for a jump
#include <iterator>         // begin, end
#include <cstring>          // memcpy: the pieces that the picture shows
#include <string>
#include <vector>

#include <GL/glu.h>          // gluPerspective is Reshape's; the camera goes after it

#include "app/run_limit.h"
#include "app/viewer.h"
#include "control/frame.h"
#include "control/keyboard.h"
#include "control/program_state.h"
#include "model/diagram.h"
#include "model/draw.h"
#include "model/palette.h"
#include "model/slots.h"
#include "moves/animation.h"
#include "moves/notation.h"
#include "picture/gif_frames.h"
#include "web/display_lists.h"
#include "web/video_frames.h"

// ---- the page's camera and the picture it shows ----
// Dragging on the canvas turns the view about the puzzle's centre with a
// camera of the page's own, in the projection, in front of the program's view
// transform: the program's view state and its console never see it. The
// picture of the last frame is kept (its faces and its view transform) so that
// a paused page draws it again under a new camera.

static float CameraYaw = 0.0f;      // degrees about the screen's vertical axis
static float CameraPitch = 0.0f;    // degrees about its horizontal axis
static GLuint ShownList = 0;        // the faces of the picture shown
static GLfloat ShownView[16];       // its view transform

// Reshape's projection, then the camera.
static void PageReshape(int width, int height)
{
    Reshape(width, height);
    TurnCamera(CameraYaw, CameraPitch);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebSetCamera(float yaw, float pitch)
{
    CameraYaw = yaw;
    CameraPitch = pitch;
    PageReshape(WindowWidth, WindowHeight);
}

// The picture shown, drawn again; nothing of the program runs.
extern "C" EMSCRIPTEN_KEEPALIVE void WebRedraw()
{
    if (ShownList == 0)
        return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glLoadMatrixf(ShownView);
    glCallList(ShownList);
    glPopMatrix();
    glFlush();
}
#include "solver/solver.h"

// ---- the pieces that the picture shows, for its diagram ----
// A frame's picture shows the pieces as the frame before left them, ahead of
// the keys between the two (as vantor-replay's --diagram takes them): the
// pieces at the end of every frame, and at a restart or restore, are kept.

// The records' bytes, as a saved state holds them.
using CubeRecords = unsigned char[sizeof Cubes];
static CubeRecords FrameEndCubes;       // at the end of the newest frame
static CubeRecords ShownCubes;          // at the end of the frame before it

static void KeepFrameEnd()
{
    std::memcpy(FrameEndCubes, Cubes, sizeof Cubes);
}

static void FrameRuns()
{
    std::memcpy(ShownCubes, FrameEndCubes, sizeof Cubes);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebFrame()
{
    if (ShownList == 0)
        ShownList = glGenLists(1);
    CopyDisplayList(CubeList, ShownList);   // the faces this frame draws
    FrameRuns();
    Display();
    KeepFrameEnd();
    glGetFloatv(GL_MODELVIEW_MATRIX, ShownView);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebKey(int code)
{
    Keyboard(static_cast<unsigned char>(code), 0, 0);
}

// ---- the timeline: frames without drawing, saved states, the restart ----

extern "C" EMSCRIPTEN_KEEPALIVE void WebSimulateFrame()
{
    FrameRuns();
    SimulateFrame();
    KeepFrameEnd();
}

// `count` frames without GL in one call: a jump runs the frames between two
// recorded keys (or saved states) so, with no JavaScript between them.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSimulateFrames(int count)
{
    for (int i = 0; i < count - 1; i++)
        SimulateFrame();
    if (count > 1)
        KeepFrameEnd();         // no key comes between the frames of one call
    if (count > 0)
        WebSimulateFrame();
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebRestart()
{
    RestartProgram();
    KeepFrameEnd();
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebStateSize()
{
    return sizeof(ProgramState);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebSaveState(ProgramState* state)
{
    SaveProgramState(*state);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebRestoreState(const ProgramState* state)
{
    RestoreProgramState(*state);
    KeepFrameEnd();
}

// `frames` frames from the state as it is, then that state again, with the
// pieces that the picture shows (its diagram's): the engine compiles the
// frame's steps for speed before the first long jump needs them.
extern "C" EMSCRIPTEN_KEEPALIVE void WebWarmUp(int frames)
{
    static ProgramState before;
    static CubeRecords shown;
    static CubeRecords frameEnd;
    SaveProgramState(before);
    std::memcpy(shown, ShownCubes, sizeof Cubes);
    std::memcpy(frameEnd, FrameEndCubes, sizeof Cubes);
    for (int i = 0; i < frames; i++)
        SimulateFrame();
    RestoreProgramState(before);
    std::memcpy(ShownCubes, shown, sizeof Cubes);
    std::memcpy(FrameEndCubes, frameEnd, sizeof Cubes);
}

// The pieces' faces into the display list after frames run without GL,
// without counting a frame: the simulated frames counted theirs.
extern "C" EMSCRIPTEN_KEEPALIVE void WebCompileList()
{
    RefreshCubeList();
}

// Many players of one page share the program, each with its own state and
// its own copy of the pieces' faces as its last frame compiled them: into
// list `list` (a new one when 0, whose name comes back), and back.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned int WebKeepFaces(unsigned int list)
{
    if (list == 0)
        list = glGenLists(1);
    CopyDisplayList(CubeList, list);
    return list;
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebTakeFaces(unsigned int list)
{
    CopyDisplayList(list, CubeList);
}

// The longest run an address may ask for: app/run_limit.h.
extern "C" EMSCRIPTEN_KEEPALIVE double WebRunLimit()
{
    return static_cast<double>(MaxRunFrames);
}

// The picture before the first frame: the background only.
extern "C" EMSCRIPTEN_KEEPALIVE void WebClearPicture()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebPiecesMoving()
{
    return AnyCubeMoving();
}

// A sequence's next move is due: no piece moves and no new speed waits, the
// rule of vantor-replay's --moves.
extern "C" EMSCRIPTEN_KEEPALIVE int WebSequenceMoveDue()
{
    return SequenceMoveDue();
}

// ---- the colours drawn: a palette of model/palette.h, the same for every frame ----

extern "C" EMSCRIPTEN_KEEPALIVE int WebPaletteCount()
{
    return PaletteCount;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebPaletteName(int i)
{
    return i >= 0 && i < PaletteCount ? PaletteTable[i].Name : "";
}

// The faces go out in palette i from the next compile of the display list.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetPalette(int i)
{
    DrawPalette = i >= 0 && i < PaletteCount ? i : DescribedPalette;
}

// ---- text in and out: the page writes into this buffer, C strings come back ----

static std::string TextIn;
static std::string TextOut;

extern "C" EMSCRIPTEN_KEEPALIVE char* WebTextBuffer(int bytes)
{
    TextIn.assign(static_cast<size_t>(bytes) + 1, '\0');
    return &TextIn[0];
}

// ---- the notation ----

static NotationMoves ReadMoves;

// The text in the buffer read as a move sequence: 1, or 0 with the fault's
// line in WebNotationText.
extern "C" EMSCRIPTEN_KEEPALIVE int WebReadNotation()
{
    return ReadNotation(TextIn.c_str(), ReadMoves, TextOut);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebNotationKeys()
{
    return ReadMoves.Keys.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebNotationColumn(int move)
{
    return static_cast<int>(ReadMoves.Columns.at(static_cast<size_t>(move)));
}

// The move keys in the buffer written in the notation.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebWriteNotation()
{
    TextOut = WriteNotation(TextIn.c_str());
    return TextOut.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebNotationText()
{
    return TextOut.c_str();
}

// ---- the diagram of the picture shown ----

static std::string DiagramText;

// The SVG of the pieces that the picture of frame `frame` shows, in the palette
// drawn; "" when a piece stands part of the way through a move there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebDiagram(int frame)
{
    static CubeRecords now;
    std::memcpy(now, Cubes, sizeof Cubes);      // the diagram reads the pieces' records
    std::memcpy(Cubes, ShownCubes, sizeof Cubes);
    if (!MakeDiagramSvg(frame, DrawPalette, DiagramText))
        DiagramText.clear();
    std::memcpy(Cubes, now, sizeof Cubes);
    return DiagramText.c_str();
}

// ---- the puzzle at rest ----

static int Blockers[4];

// -1 while the pieces are not all whole in their slots (a move under way),
// else how many corners lie across the cut (0: a revolve is possible).
extern "C" EMSCRIPTEN_KEEPALIVE int WebRevolveBlockers()
{
    const PuzzleSlots slots = ReadPuzzleSlots();
    return slots.Whole ? RevolveBlockers(slots, Blockers) : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebRevolveBlocker(int i)
{
    return Blockers[i];
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebPuzzleSolved()
{
    return IsPuzzleSolved();
}

// ---- the solver: the way back, and scrambles ----

static Solution LastSolution;

// The move keys back to solved from the puzzle as it stands (fast, or the
// shortest within seconds); WebSolution* tell the rest. Tables are built at
// the first call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebSolve(int shortest, double seconds)
{
    LastSolution = SolvePuzzle(shortest ? SolveMode::Shortest : SolveMode::Fast, seconds);
    return LastSolution.Keys.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebSolutionFound() { return LastSolution.Found; }
extern "C" EMSCRIPTEN_KEEPALIVE int WebSolutionLength() { return LastSolution.Length; }
extern "C" EMSCRIPTEN_KEEPALIVE int WebSolutionProven() { return LastSolution.Proven; }

// The move keys from solved to a position chosen uniformly from the seed
// (high and low 32 bits), and their number of moves.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebScramble(unsigned int high, unsigned int low)
{
    TextOut = ScrambleKeys(static_cast<uint64_t>(high) << 32 | low);
    return TextOut.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebFaceLength()
{
    return FaceLength(TextIn.c_str());
}

// The key table, for the page's buttons and the keys it lets through: row i's
// code, key as typed and words (UTF-8); 0 and "" for a row not in the table.
static const KeyCommand* KeyRow(int i)
{
    return i >= 0 && i < KeyTableSize ? &KeyTable[i] : nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebKeyCount()
{
    return KeyTableSize;
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebKeyCode(int i)
{
    return KeyRow(i) ? KeyRow(i)->Code : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebKeyTyped(int i)
{
    return KeyRow(i) ? KeyRow(i)->Typed : "";
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebKeyWords(int i)
{
    return KeyRow(i) ? KeyRow(i)->Words : "";
}

// The key roles (control/keyboard.h), so that the page names keys by what
// they do: row i's name and key; "" and 0 for a row not in the table.
static const KeyRole* RoleRow(int i)
{
    return i >= 0 && i < KeyRoleCount ? &KeyRoles[i] : nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebKeyRoleCount()
{
    return KeyRoleCount;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebKeyRoleName(int i)
{
    return RoleRow(i) ? RoleRow(i)->Name : "";
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebKeyRoleCode(int i)
{
    return RoleRow(i) ? RoleRow(i)->Code : 0;
}

// ---- Save GIF: the replay's frame rules, the page's encoder ----
// The page reads each frame of the range from the canvas into the buffer of
// WebGifPixels and calls WebGifAdd; the images that come ready (picture/
// gif_frames.h) it encodes as WebGifImage describes them.

static GifFrames                  PageGif;
static std::vector<unsigned char> GifCanvas;      // the canvas as GL reads it: RGBA, bottom-up
static std::vector<unsigned char> GifScaled;      // the same at the GIF's size, RGB top-down
static std::vector<GifImage>      GifReady;       // the images of the last WebGifAdd or WebGifEnd
static int                        GifCanvasWidth = 0;
static int                        GifCanvasHeight = 0;
static std::vector<unsigned char> GifColours;     // the palette of the image of WebGifImage, RGB
static int                        GifRecord[9];   // that image for the page, as WebGifImage says

extern "C" EMSCRIPTEN_KEEPALIVE int WebGifMaxEvery()
{
    return static_cast<int>(MaxGifEvery);
}

// A GIF of the canvas's width x height frames at scale, every every-th frame.
extern "C" EMSCRIPTEN_KEEPALIVE void WebGifStart(int width, int height, double scale, int every)
{
    GifCanvasWidth = width;
    GifCanvasHeight = height;
    GifCanvas.assign(static_cast<size_t>(width) * height * 4, 0);
    StartGifFrames(PageGif, ScaledSize(width, scale), ScaledSize(height, scale), every);
    GifReady.clear();
}

extern "C" EMSCRIPTEN_KEEPALIVE unsigned char* WebGifPixels()
{
    return GifCanvas.data();
}

// The buffer's picture as the range's next frame; the number of images ready.
extern "C" EMSCRIPTEN_KEEPALIVE int WebGifAdd()
{
    GifReady.clear();
    ScalePicture({GifCanvas.data(), GifCanvasWidth, GifCanvasHeight, 4, true}, PageGif.Width, PageGif.Height,
                 GifScaled);
    OfferGifFrame(PageGif, GifScaled, GifReady);
    return static_cast<int>(GifReady.size());
}

// The range's end: the number of images ready, those held back.
extern "C" EMSCRIPTEN_KEEPALIVE int WebGifEnd()
{
    GifReady.clear();
    EndGifFrames(PageGif, GifReady);
    return static_cast<int>(GifReady.size());
}

// Ready image i as 9 numbers: left, top, width, height, delay (hundredths),
// 1 when its palette goes with it (else it is the screen's, which the first
// image's palette becomes), the palette's entries, where they are (3 bytes
// an entry) and where its indices are (one a pixel).
extern "C" EMSCRIPTEN_KEEPALIVE const int* WebGifImage(int i)
{
    const GifImage& image = GifReady.at(static_cast<size_t>(i));
    GifColours.clear();
    for (unsigned int colour : image.Colours)
        GifColours.insert(GifColours.end(), {static_cast<unsigned char>(colour >> 16),
                                             static_cast<unsigned char>(colour >> 8), static_cast<unsigned char>(colour)});
    const int record[] = {image.Left, image.Top, image.Width, image.Height, image.Delay, image.OwnPalette,
                          static_cast<int>(image.Colours.size()),
                          static_cast<int>(reinterpret_cast<uintptr_t>(GifColours.data())),
                          static_cast<int>(reinterpret_cast<uintptr_t>(image.Indices.data()))};
    std::copy(std::begin(record), std::end(record), GifRecord);
    return GifRecord;
}

// ---- Save video: the GIF's box filter, then the planes for the browser's encoder ----
// The page reads each kept frame from the canvas into the buffer of
// WebVideoPixels and hands the planes of WebVideoFrame to its encoder.

static std::vector<unsigned char> VideoCanvas;      // the canvas as GL reads it: RGBA, bottom-up
static std::vector<unsigned char> VideoScaled;      // the same at the video's size, RGB top-down
static std::vector<unsigned char> VideoPlanes;      // that as I420 planes of the coded size
static int                        VideoSizes[6];    // canvas width, height; video width, height; coded width, height

// A video of the canvas's width x height frames at scale: the six sizes of VideoSizes.
extern "C" EMSCRIPTEN_KEEPALIVE const int* WebVideoStart(int width, int height, double scale)
{
    const int videoWidth = ScaledSize(width, scale);
    const int videoHeight = ScaledSize(height, scale);
    const int sizes[] = {width, height, videoWidth, videoHeight, VideoCodedSize(videoWidth), VideoCodedSize(videoHeight)};
    std::copy(std::begin(sizes), std::end(sizes), VideoSizes);
    VideoCanvas.assign(static_cast<size_t>(width) * height * 4, 0);
    return VideoSizes;
}

extern "C" EMSCRIPTEN_KEEPALIVE unsigned char* WebVideoPixels()
{
    return VideoCanvas.data();
}

// The buffer's picture scaled as a GIF's is, as planes: Y, U, V.
extern "C" EMSCRIPTEN_KEEPALIVE const unsigned char* WebVideoFrame()
{
    ScalePicture({VideoCanvas.data(), VideoSizes[0], VideoSizes[1], 4, true}, VideoSizes[2], VideoSizes[3],
                 VideoScaled);
    RgbToI420(VideoScaled, VideoSizes[2], VideoSizes[3], VideoPlanes);
    return VideoPlanes.data();
}

// While the page runs frames for a jump, the console text goes out in big
// blocks (one write for many lines is far cheaper for the page than one for
// each piece of a line); otherwise, and before any key, unbuffered again.
static char JumpOutput[1 << 16];

extern "C" EMSCRIPTEN_KEEPALIVE void WebBufferOutput(int buffered)
{
    fflush(stdout);
    if (buffered)
        setvbuf(stdout, JumpOutput, _IOFBF, sizeof JumpOutput);
    else
        setvbuf(stdout, nullptr, _IONBF, 0);
}

// The page's console is no terminal: unbuffered, every byte reaches it at once,
// also the text of a line still open when the cycle stops.
int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    StartViewer(&argc, argv);
    glutReshapeFunc(PageReshape);
    Reshape(WindowWidth, WindowHeight);     // the canvas is shown at its size from the start
    KeepFrameEnd();
    return 0;
}
