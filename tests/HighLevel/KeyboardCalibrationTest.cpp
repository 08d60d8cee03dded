// The keyboard card's tables: the default curves' figures, curves that would divide by zero, the
// calibration's result codes and fits, and the bounded ratio against an exhaustive search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "HighLevel/KeyboardCalibration.h"

using namespace UC;

namespace {

// Pairs of key-time coordinate and velocity. Velocities are scaled by 128: 4064 / 128 gives 31 for
// the second point and 16256 / 128 gives 127 for the last. A larger coordinate means a shorter key
// time.
constexpr int16_t kDefaultVelocity[kVelocityPointWords] = {0, 0, 4064, 4064, 8128, 8128, 12192, 12192, 16256, 16256};
constexpr int16_t kDefaultAftertouch[kAftertouchPointWords] = {0, 0, 8128, 8128, 16256, 16256};
// Words 9 to 16 are the controller readings: pitch wheel minimum, centre and maximum, modulation
// wheel minimum and maximum, then ribbon minimum, centre and maximum. The tests below change them
// by these indices.
constexpr int16_t kDefaultCalibration[kCalibrationSettingWords] = {
    0x2586, -13570, -30615, -13622, 0x7841, -1314, 0x120B, -20482, 0, 278, 464, 674, 294, 688, 54, 568, 1033};

// The velocity the card computes on a segment: o − t / r.
int CardVelocity(uint16_t inOffset, uint16_t inRatio, uint16_t inTime)
{
    // The division drops its remainder before the subtraction, and the result wraps to 16 bits, so
    // a velocity below zero would show as a value near 65536.
    return static_cast<uint16_t>(inOffset - inTime / inRatio);
}

}  // namespace

TEST(VelocityCurveTest, DefaultPointsGiveTheKeyTimesAndVelocitiesAtEverySegmentEnd)
{
    VelocityCurveRecord record;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(BuildVelocityCurve(kDefaultVelocity, record));
    testing::internal::GetCapturedStdout();
    // Words 0..6: t(4), v(4), t(3), t(2), t(1), t(0), v(0).
    const uint16_t expectedHead[7] = {512, 127, 680, 1012, 1975, 40000, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(expectedHead[i], record.words[i]) << "word " << i;
    // Segment s (words 7 + 2(3 − s)) gives v(s) at t(s), its slower end.
    const uint16_t times[4] = {40000, 1975, 1012, 680};
    const int velocities[4] = {0, 31, 63, 95};
    for (int s = 0; s < 4; ++s) {
        // The fastest segment comes first in the record: segment 3 has its ratio and offset in
        // words 7 and 8, segment 0 in words 13 and 14.
        const uint16_t ratio = record.words[7 + 2 * (3 - s)];
        const uint16_t offset = record.words[8 + 2 * (3 - s)];
        ASSERT_GT(ratio, 0);
        EXPECT_EQ(velocities[s], CardVelocity(offset, ratio, times[s])) << "segment " << s;
    }
}

TEST(VelocityCurveTest, TheJumpAtASegmentsFastEndIsPrintedAndTheRecordStillBuilt)
{
    VelocityCurveRecord record;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(BuildVelocityCurve(kDefaultVelocity, record));
    const std::string console = testing::internal::GetCapturedStdout();
    // The whole-number ratio causes the jump. Segment 3 runs from time 680 to 512, 168 units for
    // 32 velocity steps, which gives a ratio of 5. The offset that meets velocity 95 at 680 is 95
    // + 680 / 5 = 231, and at 512 the card gets 231 − 512 / 5 = 129, two above the point's 127.
    EXPECT_NE(std::string::npos, console.find("P4 Velocity jump from 127 to 129, time: 512\n"));
}

TEST(AftertouchCurveTest, DefaultPointsGiveThePressuresAndAftertouchAtEverySegmentEnd)
{
    AftertouchCurveRecord record;
    ASSERT_TRUE(BuildAftertouchCurve(kDefaultAftertouch, record));
    // Words 0..4: p(0), a(0), p(1), p(2), a(2).
    const uint16_t expectedHead[5] = {256, 0, 348, 440, 127};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expectedHead[i], record.words[i]) << "word " << i;
    // Segment s: f + p × n / d gives a(s) at p(s).
    const int pressures[3] = {256, 348, 440};
    const int aftertouch[3] = {0, 63, 127};
    for (int s = 1; s <= 2; ++s) {
        const int n = record.words[5 + 2 * (s - 1)];
        const int d = record.words[6 + 2 * (s - 1)];
        // The offset is signed: the first segment has to give 0 at pressure 256 with a rising
        // slope, so its offset is below zero.
        const int f = static_cast<int16_t>(record.words[8 + s]);
        ASSERT_GT(d, 0);
        EXPECT_EQ(aftertouch[s], f + pressures[s] * n / d) << "segment " << s;
        EXPECT_EQ(aftertouch[s - 1], f + pressures[s - 1] * n / d) << "segment " << s;
        // Keeps the product within a signed 16-bit word, whose largest value is 32767.
        EXPECT_LE(n * pressures[s], 32759);
    }
}

TEST(CurveRefusalTest, PointsThatWouldDivideByZeroAreRefused)
{
    // Equal key times with falling velocity; a key-time step smaller than the velocity step
    // (ratio 0); aftertouch points so steep that halving empties the denominator.
    const int16_t equalTimes[kVelocityPointWords] = {0, 0, 4064, 4064, 8128, 16256, 8128, 0, 16256, 16256};
    // Points 2 and 3 are 92 apart on the time axis, which makes a few units of key time near 680,
    // while the velocity falls by 127 steps. Whole division of the one by the other gives 0, and
    // the card would divide by it.
    const int16_t ratioZero[kVelocityPointWords] = {0, 0, 4064, 4064, 12100, 16256, 12192, 0, 16256, 16256};
    const int16_t steepAftertouch[kAftertouchPointWords] = {0, -32768, 700, 32767, 16256, 32767};
    VelocityCurveRecord velocity;
    AftertouchCurveRecord aftertouch;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(BuildVelocityCurve(equalTimes, velocity, false));
    EXPECT_FALSE(BuildVelocityCurve(ratioZero, velocity, false));
    EXPECT_FALSE(BuildAftertouchCurve(steepAftertouch, aftertouch, false));
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "a quiet check reports nothing";
}

TEST(CurveRefusalTest, OutOfOrderPointsAreReportedButStillBuilt)
{
    const int16_t reversed[kAftertouchPointWords] = {16256, 16256, 8128, 8128, 0, 0};
    AftertouchCurveRecord record;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(BuildAftertouchCurve(reversed, record));
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos,
              console.find("ASSERT: (aftertouch >= last_aftertouch) && (aftertouch - last_aftertouch < 65536)"));
    EXPECT_NE(std::string::npos,
              console.find("ASSERT: (pressure >= last_pressure) && (pressure - last_pressure < 65536)"));
}

namespace {

// Names the words of a calibration record that describe one segment, and the output span it has to
// cover. A reading x maps to n × x / d − f; where negated is set the record holds −f, so a stored
// −65 means f = 65.
struct SegmentCheck
{
    int loWord, hiWord, nWord, dWord, fWord;
    bool negated;
    int outMin, outMax;
};

constexpr SegmentCheck kSegmentChecks[5] = {
    {0, 1, 4, 5, 8, false, 0, 512},
    {2, 3, 6, 7, 9, false, 512, 1023},
    {10, 11, 12, 13, 14, false, 0, 1023},
    {15, 16, 18, 19, 22, true, 0, 512},
    {16, 17, 20, 21, 23, true, 512, 1023},
};

// Every segment of a built record maps its ends onto its output span within one step, and keeps
// N × hi below 65536. Segment 4's high end is checked before segment 5 moved the shared centre.
void ExpectSegmentsFit(const CalibrationRecord& inRecord, const std::string& inWhat)
{
    for (int s = 0; s < 5; ++s) {
        const SegmentCheck& c = kSegmentChecks[s];
        const int lo = static_cast<int16_t>(inRecord.words[c.loWord]);
        const int hi = static_cast<int16_t>(inRecord.words[c.hiWord]);
        const int n = inRecord.words[c.nWord];
        const int d = inRecord.words[c.dWord];
        const int f = c.negated ? -static_cast<int16_t>(inRecord.words[c.fWord]) : inRecord.words[c.fWord];
        ASSERT_GT(d, 0) << inWhat << " segment " << s + 1;
        // The whole part of n / d is the error allowed at an end, about the output change for one
        // reading. The default first pitch half has 128 / 39, so 3: its low end 288 gives 128 ×
        // 288 / 39 = 945, less f = 945 leaves 0, and its high end 444 gives 1457 − 945 = 512.
        const int step = n / d;
        EXPECT_LT(n * hi, 65536) << inWhat << " segment " << s + 1;
        const int low = n * lo / d - f - c.outMin;
        EXPECT_TRUE(low >= 0 && low <= step) << inWhat << " segment " << s + 1 << " low end off by " << low;
        if (s != 3) {
            const int high = n * hi / d - f - c.outMax;
            EXPECT_TRUE(high >= 0 && high <= step) << inWhat << " segment " << s + 1 << " high end off by " << high;
        }
    }
}

}  // namespace

TEST(CalibrationTest, DefaultCalibrationBuildsAllFiveSegments)
{
    CalibrationRecord record;
    ASSERT_EQ(1, BuildCalibration(kDefaultCalibration, record));
    ExpectSegmentsFit(record, "default");
    // The dead bands: 10 inside every end, 20 beside the pitch centre, none at the ribbon centre. The
    // ratios, offsets and fitted ends are exact results of the software float.
    const uint16_t expected[24] = {
        288, 444, 484, 664, 128, 39, 91, 32, 945, 864,  // pitch wheel halves
        304, 678, 93, 34, 831,                          // modulation wheel
        64, 568, 1023, 64, 63, 9, 8, uint16_t(-65), uint16_t(-127),  // ribbon halves, offsets negated
    };
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(expected[i], record.words[i]) << "word " << i;
}

TEST(CalibrationTest, FitsHoldOverASweepOfRibbonAndWheelReadings)
{
    int built = 0;
    for (int centre = 300; centre <= 800; centre += 7) {
        for (int maximum = 900; maximum <= 1023; maximum += 41) {
            int16_t settings[kCalibrationSettingWords];
            std::copy(kDefaultCalibration, kDefaultCalibration + kCalibrationSettingWords, settings);
            settings[15] = static_cast<int16_t>(centre);
            settings[16] = static_cast<int16_t>(maximum);
            // The pitch centre follows the ribbon centre from 200 to 697, past the fixed pitch
            // ends 278 and 674, so some settings are refused and skipped.
            settings[10] = static_cast<int16_t>(centre - 100);
            settings[13] = static_cast<int16_t>(maximum - 200);
            CalibrationRecord record;
            if (BuildCalibration(settings, record) != 1)
                continue;
            ++built;
            ExpectSegmentsFit(record, "centre " + std::to_string(centre) + " max " + std::to_string(maximum));
        }
    }
    // Guards against a sweep that refuses nearly everything and so checks nothing; it tries 72 × 4
    // = 288 settings.
    EXPECT_GT(built, 100);
}

TEST(CalibrationTest, EachFailingSegmentReturnsItsCode)
{
    struct Case
    {
        const char* what;
        int setting;
        int16_t value;
        // Written in hex without the sign, the codes are 0x001, 0x002, 0x011, 0x101, 0x201 and
        // 0x211: the first digit tells the control (pitch wheel, modulation wheel, ribbon), the
        // second the half and the last the reason.
        int code;
        int otherSetting = -1;
        int16_t otherValue = 0;
    };
    // The dead bands decide the first case: 308 − 20 = 288 meets the low end 278 + 10 = 288, so
    // the half has no width. In the last case the ends become −90 and 0, neither above zero.
    const Case cases[] = {
        {"pitch centre 30 above the minimum", 10, 278 + 30, -1},
        {"pitch minimum of -10: offset 0", 9, -10, -2},
        {"pitch maximum 30 above the centre", 11, 464 + 30, -17},
        {"modulation maximum 20 above the minimum", 13, 294 + 20, -257},
        {"ribbon centre 10 above the minimum", 15, 54 + 10, -513},
        {"ribbon maximum 5 above the centre", 16, 568 + 5, -529},
        {"pitch wheel at and below zero: no bounded ratio", 9, -100, -1, 10, 20},
    };
    for (const Case& c : cases) {
        int16_t settings[kCalibrationSettingWords];
        std::copy(kDefaultCalibration, kDefaultCalibration + kCalibrationSettingWords, settings);
        settings[c.setting] = c.value;
        if (c.otherSetting >= 0)
            settings[c.otherSetting] = c.otherValue;
        CalibrationRecord record;
        EXPECT_EQ(c.code, BuildCalibration(settings, record)) << c.what;
    }
}

TEST(FitSegmentEndsTest, EndsMoveByTheirErrorOrAreRefused)
{
    struct Case
    {
        int16_t lo, hi;
        int n, d, f, outMin, outMax;
        int code;
        int16_t fittedLo, fittedHi;
    };
    // With n = d = 1 and f = 0 the output equals the reading, so the error of an end can be read
    // off directly. Code 4 means both ends fit or were moved, 2 a refused low end and 3 a refused
    // high end; the refused pairs here stay unchanged.
    const Case cases[] = {
        {0, 512, 1, 1, 0, 0, 512, 4, 0, 512},    // both ends fit
        {-2, 512, 1, 1, 0, 0, 512, 4, 0, 512},   // low end two steps low
        {0, 514, 1, 1, 0, 0, 512, 4, 0, 512},    // high end two steps high
        {0, 511, 1, 1, 0, 0, 512, 4, 0, 513},    // one step short: moved one further out
        {-5, 512, 1, 1, 0, 0, 512, 2, -5, 512},  // low end too far
        {0, 520, 1, 1, 0, 0, 512, 3, 0, 520},    // high end too far
    };
    for (const Case& c : cases) {
        int16_t lo = c.lo;
        int16_t hi = c.hi;
        EXPECT_EQ(c.code, FitSegmentEnds(&lo, &hi, c.n, c.d, c.f, c.outMin, c.outMax)) << c.lo << ".." << c.hi;
        EXPECT_EQ(c.fittedLo, lo) << c.lo << ".." << c.hi;
        EXPECT_EQ(c.fittedHi, hi) << c.lo << ".." << c.hi;
    }
}

TEST(BestBoundedRatioTest, FindsTheNearestFractionUnderTheLimit)
{
    struct Case
    {
        int a, b, limit;
    };
    // The first five are an output span over a reading span of the default calibration, such as
    // 512 over 444 − 288 = 156. The last leaves 1 as the sole numerator.
    const Case cases[] = {{512, 156, 146}, {512, 180, 96}, {1023, 374, 94}, {512, 455, 62},
                          {512, 504, 63},  {512, 7, 400},  {1023, 1000, 30}, {512, 333, 1}};
    for (const Case& c : cases) {
        int n = 0;
        int d = 0;
        BestBoundedRatio(c.a, c.b, c.limit, &n, &d);
        ASSERT_GT(d, 0) << c.a << "/" << c.b;
        EXPECT_LE(n, c.limit) << c.a << "/" << c.b;
        const double x = static_cast<double>(c.a) / c.b;
        double best = 1e9;
        // For a given numerator the nearest fraction has candidate / x rounded down as its
        // denominator, or the number above. Rounding down can give 0, as for numerator 1 with 512
        // / 333, and that is left out.
        for (int candidate = 1; candidate <= c.limit; ++candidate)
            for (int den : {static_cast<int>(candidate / x), static_cast<int>(candidate / x) + 1})
                if (den > 0)
                    best = std::min(best, std::fabs(x - static_cast<double>(candidate) / den));
        EXPECT_LE(std::fabs(x - static_cast<double>(n) / d), best * 1.001 + 1e-6)
            << c.a << "/" << c.b << " limit " << c.limit << " gave " << n << "/" << d;
    }
}
