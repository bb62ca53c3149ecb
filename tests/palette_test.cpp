// palette_test.cpp -- the palettes: the distinct colours told apart with every common kind of vision
//
// The colour difference is CIEDE2000 between CIELAB colours (D65) of the sRGB
// colours; colour-blindness is simulated with the matrices of Machado,
// Oliveira and Fernandes (2009) at full severity, applied to linear RGB.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>   // printf: the smallest difference found
#include <string>

#include "model/palette.h"
#include "support.h"

// Measures how far apart a palette's colours lie for several kinds of vision. SeenAs turns an sRGB
// colour into linear RGB, applies a vision's matrix and converts the result to this struct;
// Ciede2000 then gives the difference of two such values. SmallestDifference runs both over the
// pairs of one palette and the background, and the palette tests hold its result against a limit
// of 15. That figure means something only if the formula and the simulation are right, so the
// tests named Ciede2000 check these by themselves.
struct Lab {
    double L, a, b;
};

constexpr double Pi = 3.14159265358979323846;

static double Radians(double degrees)
{
    return degrees * Pi / 180.0;
}

static double Degrees(double radians)
{
    return radians * 180.0 / Pi;
}

// Hue angle in degrees, 0..360; 0 for a colour without chroma.
static double Hue(double b, double a)
{
    if (a == 0.0 && b == 0.0)
        return 0.0;
    // atan2 gives -180 to 180 degrees, so the next line lifts the negative half: b = -1 with a = 0
    // is -90 and becomes 270.
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}

// CIEDE2000 with kL = kC = kH = 1, as Sharma, Wu and Dalal (2005) write it out.
static double Ciede2000(const Lab& one, const Lab& two)
{
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Runs from 0.5 for greys down towards 0 for strong colours, so a is stretched by up to half
    // near the grey axis. The constant 25^7 keeps the divisor above zero when both chromas are 0.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * one.a, a2 = (1.0 + g) * two.a;
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, two.b);
    const double h1 = Hue(one.b, a1), h2 = Hue(two.b, a2);
    // A grey has no hue, so its hue of 0 must not count as a direction: the hue difference is then
    // 0.
    const bool grey = cp1 * cp2 == 0.0;
    double dh = grey ? 0.0 : h2 - h1;
    // Takes the short way round the circle: from 350 to 10 degrees is -340, which becomes 20.
    if (dh > 180.0)
        dh -= 360.0;
    else if (dh < -180.0)
        dh += 360.0;
    const double dL = two.L - one.L;
    const double dC = cp2 - cp1;
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));
    const double lMean = (one.L + two.L) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    // With a grey in the pair the sum stays undivided: the grey adds 0, which leaves the other
    // colour's hue. Otherwise the mean must lie on the shorter arc: 300 and 20 sum to 320 and give
    // 340, where a plain average would give 160.
    double hMean = h1 + h2;
    if (!grey)
        hMean = std::fabs(h1 - h2) <= 180.0 ? hMean / 2.0 : hMean < 360.0 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0;
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                     0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    // Is 1 at a mean lightness of 50 and grows towards black and white, about 1.75 at 100, so the
    // same step in lightness counts for less there.
    const double sl = 1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    // Matters only for hues near 275, the blues, where dTheta peaks at 30; elsewhere the
    // exponential makes it vanish. It ties the chroma and hue terms together in the sum below.
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// Pairs of Sharma, Wu and Dalal's test data, with their differences.
struct SharmaPair {
    Lab    one, two;
    double difference;
};

// The first three pairs are blues, which need the rotation term; the fourth starts from a pure
// grey and takes the grey branch; the rest are large differences.
constexpr SharmaPair SharmaPairs[] = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
    {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
    {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
    {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
    {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
};

TEST(Ciede2000, GivesTheDifferencesOfThePublishedTestData)
{
    for (const SharmaPair& pair : SharmaPairs) {
        // The expected values have four decimals, so the tolerance is half a unit of the last one.
        EXPECT_NEAR(pair.difference, Ciede2000(pair.one, pair.two), 0.00005) << pair.two.L << " " << pair.two.a;
        EXPECT_NEAR(pair.difference, Ciede2000(pair.two, pair.one), 0.00005) << "symmetric";
    }
}

// ---- colours as people see them ----

struct Vision {
    const char* name;
    double      matrix[3][3];   // linear RGB in, linear RGB out
};

// The order counts: tests take entry 0 as normal vision and entry 2 as deuteranopia. Each matrix
// row sums to 1 but for rounding, which keeps greys grey.
constexpr Vision Visions[] = {
    {"normal vision", {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}},
    {"protanopia", {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia", {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia", {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
};

static double LinearFromSrgb(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

static double LabCurve(double t)
{
    // With these exact fractions the two branches meet: at t = epsilon, kappa * t is 8 and both
    // give 6/29.
    const double epsilon = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

// The colour as the vision sees it, in CIELAB with D65 white.
static Lab SeenAs(const Rgb& colour, const Vision& vision)
{
    const double in[3] = {LinearFromSrgb(colour.r), LinearFromSrgb(colour.g), LinearFromSrgb(colour.b)};
    double rgb[3];
    for (int i = 0; i < 3; i++) {
        const double v = vision.matrix[i][0] * in[0] + vision.matrix[i][1] * in[1] + vision.matrix[i][2] * in[2];
        // The matrices can leave the displayable range: full red gives 1.2555 in red under
        // tritanopia, cut to 1, and a slightly negative blue under protanopia, raised to 0.
        rgb[i] = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
    }
    const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    const double fx = LabCurve(x / 0.95047), fy = LabCurve(y), fz = LabCurve(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

TEST(Ciede2000, SimulatedVisionsKeepGreysAndLoseTheirOwnAxis)
{
    const Rgb grey = {0.5f, 0.5f, 0.5f};
    for (const Vision& vision : Visions)
        EXPECT_LT(Ciede2000(SeenAs(grey, Visions[0]), SeenAs(grey, vision)), 1.0) << vision.name;
    const Rgb red = {1.0f, 0.0f, 0.0f}, green = {0.0f, 0.6f, 0.0f};
    const double normal = Ciede2000(SeenAs(red, Visions[0]), SeenAs(green, Visions[0]));
    EXPECT_LT(Ciede2000(SeenAs(red, Visions[2]), SeenAs(green, Visions[2])), normal / 2) << "red and green, deuteranopia";
}

// The smallest difference between any two of the palette's six colours and
// the background, in any of the visions, and where it is.
static double SmallestDifference(int palette, std::string& where)
{
    // One slot more than the palette has, for the background, so the loops below compare it like
    // any other colour: 7 colours make 21 pairs for each vision.
    Rgb colours[PaletteColours + 1];
    for (int i = 0; i < PaletteColours; i++)
        colours[i] = PaletteTable[palette].Colours[i];
    colours[PaletteColours] = BackgroundColour;
    double smallest = 1e9;
    for (const Vision& vision : Visions) {
        for (int i = 0; i <= PaletteColours; i++) {
            for (int j = i + 1; j <= PaletteColours; j++) {
                const double difference = Ciede2000(SeenAs(colours[i], vision), SeenAs(colours[j], vision));
                if (difference < smallest) {
                    smallest = difference;
                    where = "colours " + std::to_string(i) + " and " + std::to_string(j) + " (6: the background), " +
                            vision.name;
                }
            }
        }
    }
    return smallest;
}

TEST(Palettes, TheDistinctColoursStandApartForEveryCommonVision)
{
    std::string where;
    const double smallest = SmallestDifference(DistinctPalette, where);
    EXPECT_GE(smallest, 15.0) << where;
    printf("smallest CIEDE2000 difference of the distinct palette: %.2f, %s\n", smallest, where.c_str());
}

// The described colours fall short: what the distinct palette is for.
TEST(Palettes, TheDescribedColoursAreNotAllApart)
{
    std::string where;
    const double smallest = SmallestDifference(DescribedPalette, where);
    EXPECT_LT(smallest, 15.0);
    printf("smallest CIEDE2000 difference of the described palette: %.2f, %s\n", smallest, where.c_str());
}

TEST(Palettes, AreFoundByName)
{
    EXPECT_EQ(DescribedPalette, FindPalette("described"));
    EXPECT_EQ(DistinctPalette, FindPalette("distinct"));
    EXPECT_EQ(-1, FindPalette("Distinct"));
    EXPECT_EQ(-1, FindPalette(""));
    EXPECT_EQ("described, distinct", PaletteNames());
}

// Compares exactly, without a tolerance: a drawn colour is expected to be the table's own value,
// not a computed one.
static bool Same(const Rgb& a, const Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

using PaletteColoursTest = ProgramTest;

// Each face's colour goes to its counterpart; a colour of no palette stays.
TEST_F(PaletteColoursTest, ADrawnColourIsTheCounterpartOfThePiecesOwn)
{
    for (int i = 0; i < PaletteColours; i++) {
        // Ties the two tables together: face i of a piece must have the colour of entry i in the
        // described palette, or the lookup would miss its counterpart.
        const Rgb own = Cubes[0][0].FaceColor[i];
        EXPECT_TRUE(Same(own, DrawnColour(own, DescribedPalette))) << i;
        EXPECT_TRUE(Same(PaletteTable[DistinctPalette].Colours[i], DrawnColour(own, DistinctPalette))) << i;
    }
    const Rgb other = {0.3f, 0.2f, 0.1f};
    EXPECT_TRUE(Same(other, DrawnColour(other, DistinctPalette)));
}
