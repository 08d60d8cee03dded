// The ZR46 oscillator zoom page.
#include "HighLevel/Template/ZR46/CZR46Vco_FULL.h"

namespace UC {

namespace {

using K = ZR46WidgetKind;
// MakeWidget draws lines in this same grey, so the "PWM" caption matches the bracket it sits on.
constexpr Colour kGrey = CZR46ZoomPage::kDividerGrey;

// Section II (builds 21 to 37) is section I (4 to 20) 83 pixels lower.
constexpr ZR46Widget kWidgets[] = {
    Line(0, 83, 260, 0),
    Label(110, 0, "VCO I", 30),
    Slider(15, 7, 0, 0, ParameterOf(2, 21)),
    Slider(45, 7, 2, 1, ParameterOf(2, 22)),
    Slider(75, 7, 2, 2, ParameterOf(2, 8)),
    Label(7, 58, "speed", 30),
    Label(37, 58, "modul", 30),
    Label(67, 58, "PW", 30),
    Line(7, 70, 59, 0),
    Line(7, 66, 0, 3),
    Line(66, 66, 0, 3),
    InkLabel(23, 70, "PWM", 30, kGrey),
    Control(K::kValueBox, 143, 23, 27, 3, ParameterOf(2, 12)),
    Control(K::kValueBox, 143, 43, 27, 4, ParameterOf(3, 12)),
    Label(95, 23, "Out1(SQR)", 30),
    Label(102, 43, "Out2", 30),
    Slider(180, 7, 3, 5, Unbound()),
    Label(175, 58, "noise", 30),
    Label(110, 83, "VCO II", 30),
    Slider(15, 90, 0, 6, ParameterOf(5, 21)),
    Slider(45, 90, 2, 7, ParameterOf(5, 22)),
    Slider(75, 90, 2, 8, ParameterOf(5, 8)),
    Label(7, 141, "speed", 30),
    Label(37, 141, "modul", 30),
    Label(67, 141, "PW", 30),
    Line(7, 153, 59, 0),
    Line(7, 149, 0, 3),
    Line(66, 149, 0, 3),
    InkLabel(23, 153, "PWM", 30, kGrey),
    Control(K::kValueBox, 143, 106, 27, 9, ParameterOf(5, 12)),
    Control(K::kValueBox, 143, 126, 27, 10, ParameterOf(6, 12)),
    Label(95, 106, "Out1(SQR)", 30),
    Label(102, 126, "Out2", 30),
    Slider(180, 90, 3, 11, Unbound()),
    Label(175, 141, "noise", 30),
    Control(K::kDarkKnob, 218, 103, 19, 12, ParameterOf(4, 10)),
    Control(K::kDarkKnob, 218, 133, 19, 13, ParameterOf(4, 9)),
    Label(211, 87, "DETUNE", 30),
    Label(211, 122, "Coarse", 30),
    Label(214, 152, "Fine", 30),
};

constexpr NavigationRow kNeighbours[] = {
    UpDownLeftRight(-1, 6, -1, 1),  UpDownLeftRight(-1, 7, 0, 2),   UpDownLeftRight(-1, 8, 1, 3),
    UpDownLeftRight(-1, 4, 2, 5),   UpDownLeftRight(3, 9, 2, 5),    UpDownLeftRight(-1, 11, 3, -1),
    UpDownLeftRight(0, -1, -1, 7),  UpDownLeftRight(1, -1, 6, 8),   UpDownLeftRight(2, -1, 7, 9),
    UpDownLeftRight(4, 10, 8, 11),  UpDownLeftRight(9, -1, 8, 11),  UpDownLeftRight(5, -1, 9, 12),
    UpDownLeftRight(-1, 13, 11, -1), UpDownLeftRight(12, -1, 11, -1),
};

// The 14 counts the two unbound noise sliders, 5 and 11, as well, because they take part in
// navigation. It must equal the number of rows in kNeighbours, which the constructor indexes by
// control number.
constexpr ZR46PageLayout kLayout{260, 170, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours, 14, nullptr};

}  // namespace

CZR46Vco_FULL::CZR46Vco_FULL(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

}  // namespace UC
