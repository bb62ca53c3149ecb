// soak_test.cpp -- a million frames of auto play without GL, checked as they go
//
// The frame without GL (SimulateFrame: view spins and oscillators, auto play,
// UpdateCubes, the pieces' Frame counted; the demo is off) runs 10^6 times at
// the fastest and at the slowest speed. Every 1,000 frames every coordinate must be finite; at the first rest from then
// on the puzzle must still be whole: no piece across the middle plane z = 0,
// each layer covered once all round the axis, and every piece within 1e-9 of
// a solved piece of its type turned by a multiple of 30 degrees, allowing for
// the snap of the revolve's legality test (every x within 0.01 of the cut
// plane set to 0), the one change to the pieces that is not a rotation.
#include <gtest/gtest.h>

#include <algorithm>    // sort, max
#include <cmath>        // isfinite, atan2, cos, sin, hypot, sqrt, fmod, remainder, round
#include <cstdio>       // printf: the soak's summary
#include <string>
#include <vector>

#include "control/auto_play.h"
#include "control/frame.h"
#include "control/view.h"
#include "model/cube.h"
#include "moves/animation.h"
#include "support.h"

constexpr long SoakFrames = 1000000;
constexpr long CheckEvery = 1000;
constexpr double DriftTolerance = 1e-9;     // model units
constexpr double Pi = 3.14159265358979323846;
constexpr double AxisRadius = 0.5;          // vertices nearer the Z axis lie on it

static bool AllFinite()
{
    bool finite = std::isfinite(CamAngleXYZ) && std::isfinite(PulseScale) && std::isfinite(HoverOffset);
    ForEachCube([&finite](const Cube& cube) {
        for (int i = 0; i < cube.VertexCount(); i++) {
            const Point3& v = cube.Vertex[i];
            finite = finite && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
        }
    });
    return finite;
}

// +1 for a piece wholly above z = 0, -1 wholly below, 0 across it.
static int LayerOf(const Cube& cube)
{
    bool above = false, below = false;
    for (int i = 0; i < cube.VertexCount(); i++) {
        above = above || cube.Vertex[i].z > 0;
        below = below || cube.Vertex[i].z <= 0;
    }
    return above == below ? 0 : above ? 1 : -1;
}

// The angle a - b brought into [-pi, pi).
static double AngleBetween(double a, double b)
{
    return std::remainder(a - b, 2 * Pi);
}

// The arc of directions from the axis that a piece covers, counter-clockwise
// from start through width radians.
struct Arc {
    double start;
    double width;
};

static Arc ArcOf(const Cube& cube)
{
    double first = 0, low = 0, high = 0;
    bool any = false;
    for (int i = 0; i < cube.VertexCount(); i++) {
        const Point3& v = cube.Vertex[i];
        if (std::hypot(v.x, v.y) < AxisRadius)
            continue;
        const double a = std::atan2(v.y, v.x);
        if (!any)
            first = a;
        any = true;
        low = std::min(low, AngleBetween(a, first));
        high = std::max(high, AngleBetween(a, first));
    }
    return {first + low, high - low};
}

static bool ArcHolds(const Arc& arc, double direction)
{
    double from = std::fmod(direction - arc.start, 2 * Pi);
    if (from < 0)
        from += 2 * Pi;
    return from < arc.width;
}

// Directions midway between neighbouring arc ends, each inside exactly one arc.
static void ExpectLayerCoveredOnce(int layer, long frame)
{
    std::vector<Arc> arcs;
    ForEachCube([&](const Cube& cube) {
        if (LayerOf(cube) == layer)
            arcs.push_back(ArcOf(cube));
    });
    ASSERT_FALSE(arcs.empty()) << "layer " << layer << " is empty at frame " << frame;
    std::vector<double> ends;
    for (const Arc& arc : arcs) {
        ends.push_back(std::remainder(arc.start, 2 * Pi));
        ends.push_back(std::remainder(arc.start + arc.width, 2 * Pi));
    }
    std::sort(ends.begin(), ends.end());
    ends.push_back(ends.front() + 2 * Pi);
    int samples = 0;
    for (size_t i = 0; i + 1 < ends.size(); i++) {
        if (ends[i + 1] - ends[i] < 1e-6)
            continue;       // two arcs meeting at one end
        const double direction = (ends[i] + ends[i + 1]) / 2;
        int holders = 0;
        for (const Arc& arc : arcs)
            holders += ArcHolds(arc, direction) ? 1 : 0;
        ASSERT_EQ(1, holders) << "layer " << layer << ", direction " << direction << ", frame " << frame;
        samples++;
    }
    ASSERT_EQ(static_cast<int>(arcs.size()), samples) << "layer " << layer << ", frame " << frame;
}

// Where a vertex of a solved piece may be after moves: turned about Z by
// k * 30 degrees, as it was or snapped. A snap moves a vertex just off the
// cut plane onto it, at right angles: onto the nearest of the directions
// k * 30 degrees that a turn can bring onto the plane.
struct Reference {
    int type;
    int count;              // 2 entries per vertex: as it was, and snapped
    Point3 vertex[16];
};

static Point3 TurnedAboutZ(const Point3& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

static Point3 Snapped(const Point3& v)
{
    const double step = Pi / 6;
    const double ray = std::round(std::atan2(v.y, v.x) / step) * step;
    const double along = v.x * std::cos(ray) + v.y * std::sin(ray);
    return {along * std::cos(ray), along * std::sin(ray), v.z};
}

// The solved puzzle's pieces, each turned to the 12 places of a layer.
static std::vector<Reference> TurnedSolvedPieces()
{
    std::vector<Reference> references;
    for (int k = 0; k < 12; k++) {
        ForEachCube([&](const Cube& cube) {
            Reference r = {cube.Type, 2 * cube.VertexCount(), {}};
            for (int i = 0; i < cube.VertexCount(); i++) {
                r.vertex[2 * i] = TurnedAboutZ(cube.Vertex[i], k * Pi / 6);
                r.vertex[2 * i + 1] = TurnedAboutZ(Snapped(cube.Vertex[i]), k * Pi / 6);
            }
            references.push_back(r);
        });
    }
    return references;
}

static double Distance(const Point3& a, const Point3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// How far the piece's vertices lie from those of one reference, matched as
// sets: a revolve turns a piece over, which puts other vertices where these
// were.
static double Deviation(const Cube& cube, const Reference& r)
{
    double worst = 0;
    for (int i = 0; i < cube.VertexCount(); i++) {
        double nearest = 1e9;
        for (int j = 0; j < r.count; j++)
            nearest = std::min(nearest, Distance(cube.Vertex[i], r.vertex[j]));
        worst = std::max(worst, nearest);
    }
    return worst;
}

// The distance of the piece from the nearest place a piece of its type may rest.
static double DistanceFromRestingPlace(const Cube& cube, const std::vector<Reference>& references)
{
    double best = 1e9;
    for (const Reference& r : references)
        if (r.type == cube.Type)
            best = std::min(best, Deviation(cube, r));
    return best;
}

struct SoakResult {
    int checks = 0;         // at-rest checks made
    long turns = 0;         // layer turns started
    long revolves = 0;      // revolves started
    double drift = 0;       // largest distance from a resting place seen
};

static void CheckAtRest(const std::vector<Reference>& references, long frame, SoakResult& result)
{
    ForEachCube([&](const Cube& cube) {
        ASSERT_NE(0, LayerOf(cube)) << "No." << cube.No << " Type." << cube.Type
                                    << " lies across z = 0 at frame " << frame;
        const double d = DistanceFromRestingPlace(cube, references);
        result.drift = std::max(result.drift, d);
        ASSERT_LT(d, DriftTolerance) << "No." << cube.No << " Type." << cube.Type << " at frame " << frame;
    });
    ExpectLayerCoveredOnce(1, frame);
    ExpectLayerCoveredOnce(-1, frame);
    result.checks++;
}

static void CountStartedMove(SoakResult& result)
{
    bool turning = false, revolving = false;
    ForEachCube([&](const Cube& cube) {
        turning = turning || cube.State.DoRotate;
        revolving = revolving || cube.State.DoRevolve;
    });
    result.turns += turning ? 1 : 0;
    result.revolves += revolving ? 1 : 0;
}

// Runs the soak; the last check may need a few frames past SoakFrames to
// reach rest.
static SoakResult RunSoak(int speed)
{
    const std::vector<Reference> references = TurnedSolvedPieces();
    SetMoveSpeed(speed);
    AutoOn = true;
    SoakResult result;
    bool checkDue = false;
    for (long frame = 1; frame <= SoakFrames || checkDue; frame++) {
        const bool wasAtRest = !AnyCubeMoving();
        SimulateFrame();
        if (wasAtRest)
            CountStartedMove(result);
        if (frame % CheckEvery == 0) {
            if (!AllFinite()) {
                ADD_FAILURE() << "a coordinate is not finite at frame " << frame;
                return result;
            }
            checkDue = true;
        }
        if (checkDue && !AnyCubeMoving()) {
            CheckAtRest(references, frame, result);
            if (testing::Test::HasFatalFailure())
                return result;
            checkDue = false;
        }
    }
    return result;
}

class Soak : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(Soak, AMillionFramesOfAutoPlayLeaveThePuzzleWhole)
{
    const SoakResult result = RunSoak(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(SoakFrames / CheckEvery, result.checks);
    EXPECT_GT(result.turns, 1000) << "auto play hardly moved";
    EXPECT_GT(result.revolves, 100) << "auto play hardly revolved";
    EXPECT_EQ(GetParam(), MoveSpeed);
    printf("speed %d: %ld turns, %ld revolves, largest drift %.3g\n", GetParam(), result.turns, result.revolves,
           result.drift);
}

INSTANTIATE_TEST_SUITE_P(FastestAndSlowest, Soak, testing::Values(30, 1),
                         [](const testing::TestParamInfo<int>& info) { return "Speed" + std::to_string(info.param); });
