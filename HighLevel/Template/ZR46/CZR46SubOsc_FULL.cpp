// The ZR46 sub-oscillator zoom page.
#include "HighLevel/Template/ZR46/CZR46SubOsc_FULL.h"

namespace UC {

namespace {

// The wave icons beside the Function slider, 7 x 7, one byte per row, bit 7 leftmost.
constexpr uint8_t kSine[] = {0x00, 0x60, 0x92, 0x92, 0x8C, 0x00, 0x00};
constexpr uint8_t kFallingRamp[] = {0x00, 0xC0, 0xB0, 0x8C, 0x82, 0x00, 0x00};
// Holds the four middle rows of kFallingRamp in reverse order, which turns the picture upside
// down.
constexpr uint8_t kRisingRamp[] = {0x00, 0x82, 0x8C, 0xB0, 0xC0, 0x00, 0x00};
constexpr uint8_t kSquare[] = {0x00, 0xF0, 0x90, 0x90, 0x9E, 0x00, 0x00};

// The icons stand 8 pixels apart from y = 24, one more than their height, so the last starts at 24
// + 3 * 8 = 48 and "Noise" follows at 55. The sliders alone carry navigation numbers, 0 to 4.
constexpr ZR46Widget kWidgets[] = {
    Slider(30, 23, 5, 0, ParameterOf(78, 9)),
    Slider(63, 23, 0, 1, ParameterOf(53, 8)),
    Slider(96, 23, 0, 2, ParameterOf(44, 9)),
    Slider(120, 23, 2, 3, ParameterOf(45, 9)),
    Slider(144, 23, 3, 4, ParameterOf(78, 10)),
    Icon(13, 24, kSine),
    Icon(13, 32, kFallingRamp),
    Icon(13, 40, kRisingRamp),
    Icon(13, 48, kSquare),
    InkLabel(2, 55, "Noise", 20, 0x0000),
    Label(49, 3, "SUB OSCILLATOR", 20),
    Label(17, 75, "Function", 20),
    Label(56, 75, "Speed", 20),
    Label(95, 75, "VCO", 20),
    Label(119, 75, "VCF", 20),
    Label(143, 75, "VCA", 20),
};

constexpr OneRowNeighbours<5> kNeighbours;

// The 5 must match both the slider count and the size given to OneRowNeighbours; a slider numbered
// 5 would be drawn but never registered or bound.
constexpr ZR46PageLayout kLayout{176, 96, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, 5, nullptr};

}  // namespace

CZR46SubOsc_FULL::CZR46SubOsc_FULL(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

}  // namespace UC
