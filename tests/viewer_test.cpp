// viewer_test.cpp -- start-up, the frame cycle and the reshape handler
#include <gtest/gtest.h>

#include <GL/glut.h>

#include "app/viewer.h"
#include "control/auto_play.h"
#include "control/demo.h"
#include "control/keyboard.h"
#include "control/view.h"
#include "diag/help.h"
#include "diag/trace.h"
#include "bench/gl_stand_in.h"
#include "moves/animation.h"
#include "moves/requests.h"
#include "support.h"

class Viewer : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        CompileCubeList();  // as start-up does
        ClearGlCalls();
    }
};

// The calls of the frame cycle without the 440 calls of the drawing.
static std::vector<std::string> FrameOutline()
{
    std::vector<std::string> outline;
    // The 440 are one colour and four vertices for each of 88 quads: 88 + 352.
    for (const std::string& name : CallNames())
        if (name != "glColor3f" && name != "glVertex3f")
            outline.push_back(name);
    return outline;
}

TEST_F(Viewer, StartUpRunsItsStepsInOrder)
{
    char name[] = "vantor";
    char* argv[] = {name, nullptr};
    // SetUp has already reserved a list name. With the name back at 0, start-up reserves one
    // itself, which is the glGenLists expected below.
    CubeList = 0;       // as before start-up
    std::string output;
    output = CaptureOutput([&] { EXPECT_EQ(0, RunViewer(1, argv)); });
    EXPECT_EQ(std::vector<std::string>({
                  "glutInit", "glutInitDisplayMode", "glutInitWindowSize", "glutCreateWindow",
                  "glEnable", "glClearColor", "glEnable", "glEnable", "glBlendFunc", "glPolygonMode",
                  "glGenLists", "glNewList", "glBegin", "glEnd", "glEndList",
                  "glutDisplayFunc", "glutReshapeFunc", "glutKeyboardFunc", "glutIdleFunc", "glutMainLoop",
              }),
              FrameOutline());
    // No colour or vertex call comes before these, so the places in GlCalls are the same as in the
    // outline above.
    EXPECT_EQ(GlCall({"glutInitDisplayMode", {18}}), GlCalls[1]);
    EXPECT_EQ(GlCall({"glutInitWindowSize", {800, 600}}), GlCalls[2]);
    EXPECT_EQ(GlCall({"glEnable", {GL_DEPTH_TEST}}), GlCalls[4]);
    EXPECT_EQ(GlCall({"glClearColor", {0.1f, 0.1f, 0.1f, 0.0f}}), GlCalls[5]);
    EXPECT_EQ(GlCall({"glEnable", {GL_POINT_SMOOTH}}), GlCalls[6]);
    EXPECT_EQ(GlCall({"glEnable", {GL_BLEND}}), GlCalls[7]);
    EXPECT_EQ(GlCall({"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}}), GlCalls[8]);
    EXPECT_EQ(GlCall({"glPolygonMode", {GL_FRONT_AND_BACK, GL_FILL}}), GlCalls[9]);
    EXPECT_EQ(std::string(AuthorSignature) + WebLogAddress, GlWindowTitle);
    EXPECT_EQ(GlutDisplay, &Display);
    // GLUT calls the idle function whenever no event is waiting, so with Display in both places
    // the frames follow one another without a redraw being asked for.
    EXPECT_EQ(GlutIdle, &Display);
    EXPECT_EQ(GlutReshape, &Reshape);
    EXPECT_EQ(GlutKeyboard, &Keyboard);
    EXPECT_EQ(CaptureOutput(PrintHelp), output) << "the banner, and nothing else";
    EXPECT_EQ(1, Cubes[CornerType][7].Frame) << "drawn once before the first frame";
    EXPECT_EQ(90.0f, Cubes[EdgeType][0].State.CurrentRevolveAngle) << "reset before the first list";
}

TEST_F(Viewer, AFrameMakesItsGlCallsInOrderEndingWithTheSwap)
{
    Display();
    EXPECT_EQ(std::vector<std::string>({
                  "glClear", "glLoadIdentity", "glTranslatef", "glRotatef", "glRotatef", "glRotatef",
                  "glRotatef", "glTranslatef", "glPushMatrix", "glCallList", "glPopMatrix", "glFlush",
                  "glNewList", "glBegin", "glEnd", "glEndList", "glutSwapBuffers",
              }),
              FrameOutline());
    EXPECT_EQ(GlCall({"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}}), GlCalls[0]);
    EXPECT_EQ(GlCall({"glTranslatef", {0, 0, -7}}), GlCalls[2]);
    // The pulse after its first step: a frame advances the oscillators and spins before it draws.
    // The same holds for the 2 degrees here and the 0.099 of the hover below.
    const float s = 1.21f;
    EXPECT_EQ(std::vector<GlCall>({{"glRotatef", {2, s, s, s}}, {"glRotatef", {0, s, 0, 0}},
                                   {"glRotatef", {0, 0, s, 0}}, {"glRotatef", {0, 0, 0, s}}}),
              CallsNamed("glRotatef")) << "the first frame already spins";
    EXPECT_EQ(GlCall({"glTranslatef", {0, -0.099f, 0}}), GlCalls[7]);
}

// The first turn of the spin is 2, 4, .., 360 degrees; the next goes on from 2.
TEST_F(Viewer, TheViewRotationReceivesTheSpinAngleOfEachFrame)
{
    for (int frame = 1; frame <= 182; frame++) {
        // Without this, the first glRotatef found would always be that of frame 1.
        ClearGlCalls();
        Display();
        const float expected = static_cast<float>(frame <= 180 ? 2 * frame : 2 * frame - 360);
        ASSERT_EQ(expected, CallsNamed("glRotatef").at(0).args.at(0)) << "frame " << frame;
    }
}

TEST_F(Viewer, EveryFrameCompilesIntoTheOneListNameReservedAtStart)
{
    const GLuint name = CubeList;
    const int reserved = GlListsReserved;
    for (int i = 0; i < 3; i++)
        Display();
    // Display compiles into the existing name; one more reservation per frame would use up a new
    // name each time.
    EXPECT_EQ(reserved, GlListsReserved);
    EXPECT_EQ(3u, CallsNamed("glNewList").size());
    // Recorded arguments are compared as doubles, hence the conversion of the name.
    for (const GlCall& call : CallsNamed("glNewList"))
        EXPECT_EQ(GlCall({"glNewList", {double(name), GL_COMPILE}}), call);
    for (const GlCall& call : CallsNamed("glCallList"))
        EXPECT_EQ(GlCall({"glCallList", {double(name)}}), call);
    // Frame counts how often the piece was drawn into a list: 1 in SetUp and 3 here.
    EXPECT_EQ(4, Cubes[EdgeType][5].Frame) << "once at start-up and once per frame";
}

TEST_F(Viewer, TheDemoStepRunsBeforeAutoPlayAndBothBeforeTheMoves)
{
    DemoOn = true;
    DemoCounter = 60;
    DebugPrint = true;
    DemoPrint = true;
    const std::string output = CaptureOutput(Display);
    const size_t demo = output.find("DemoUpdate Case 60 \n");
    const size_t autoPlay = output.find("DoAutoCube 1:");
    const size_t step = output.find("Rotate Check (F ");
    // find returns npos, the largest size_t, for a text that is absent. A missing step line would
    // therefore pass the last comparison, so it is ruled out first; a missing demo or auto play
    // line fails one of the comparisons by itself.
    ASSERT_NE(std::string::npos, step) << "the move started by auto play stepped in the same frame";
    EXPECT_LT(demo, autoPlay);
    EXPECT_LT(autoPlay, step);
}

TEST_F(Viewer, AFrameShowsThePiecesAsThePreviousFrameLeftThem)
{
    DoActionCubeRotateUp(30);
    ClearGlCalls();
    Display();
    const std::vector<GlCall> vertices = CallsNamed("glVertex3f");
    const Point3& now = Cubes[EdgeType][0].Vertex[2];
    // The first face has three corners and is drawn as a quad with the last one given twice, so
    // the fourth vertex sent is Vertex[2]. The casts match the floats that glVertex3f receives.
    EXPECT_EQ(GlCall({"glVertex3f", {float(now.x), float(now.y), float(now.z)}}), vertices[3])
        << "the list compiled at the end of the frame holds the turned piece";
    EXPECT_EQ(2.0f, Cubes[EdgeType][0].State.CurrentRotateAngle);
}

TEST_F(Viewer, ReshapeSetsProjectionViewportAndPointSize)
{
    Reshape(800, 600);
    // The matrix mode has to end at GL_MODELVIEW, because Display calls glLoadIdentity without
    // choosing a mode and would otherwise wipe out the projection. The point size is the width
    // over 200: 800 gives 4.
    EXPECT_EQ(std::vector<GlCall>({
                  {"glMatrixMode", {GL_PROJECTION}},
                  {"glLoadIdentity", {}},
                  {"gluPerspective", {40.0, 800.0 / 600.0, 0.5, 20.0}},
                  {"glMatrixMode", {GL_MODELVIEW}},
                  {"glViewport", {0, 0, 800, 600}},
                  {"glPointSize", {4.0}},
              }),
              GlCalls);
    ClearGlCalls();
    Reshape(301, 7);
    EXPECT_EQ(301.0 / 7.0, CallsNamed("gluPerspective")[0].args[1]) << "not an integer division";
    // 301 / 200.0 is 1.505, where an integer division would give 1.
    EXPECT_EQ(float(301 / 200.0), CallsNamed("glPointSize")[0].args[0]);
}

TEST_F(Viewer, AZeroSizedReshapeIsIgnored)
{
    // A height of 0 would mean a division by zero in the aspect ratio, and a width of 0 a ratio of
    // 0. The handler must return before its first GL call, so the record stays empty.
    Reshape(0, 600);
    Reshape(800, 0);
    Reshape(0, 0);
    EXPECT_TRUE(GlCalls.empty());
}
