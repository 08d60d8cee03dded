// The layouts of the effect pages that only bind their controls: labels, controls and neighbours.
#include "HighLevel/FxKindPages.h"

namespace UC {

namespace {

// Describes eight effect pages as constant tables and hands each table to the shared base class
// CFxLayoutPage, so the page classes add no logic in their constructors. A layout joins a title,
// an entry count, the labels, the controls and four neighbour tables in the order down, up, right,
// left. Entry 0 comes before the controls, and control row n is entry n + 1. The entry count, the
// control rows and the four tables therefore have to change together whenever a control is added
// or removed.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr uint8_t kCentred = 0x40;
constexpr uint8_t kNoAlignment = 0x00;

// Supplies the label array and its row count together, so labels can be added without touching the
// layout. Controls have no such count: their number follows from the layout's entry count, less
// one.
#define ROWS(name) name, static_cast<uint8_t>(sizeof(name) / sizeof(name[0]))

constexpr FxLabelRow kNoFxLabels[] = {
    {"Press enter To select an effect", 30, 60, 60, 12, kBlack, 1, kNoAlignment},
};
// One table serves all four directions: entry 0 is the sole entry, and its neighbour is itself.
// With an entry count of 1 there are no control rows, which is why the layout can pass a null
// pointer for them.
constexpr int8_t kNoFxNav[] = {0};
constexpr FxPageLayout kNoFxLayout = {"Select", 1, ROWS(kNoFxLabels), nullptr, kNoFxNav, kNoFxNav, kNoFxNav, kNoFxNav, -1};

constexpr FxLabelRow kBitCrusherLabels[] = {
    {"Bit depth", 40, 58, 60, 12, kWhite, 1, kNoAlignment},
    {"Downsample", 30, 98, 60, 12, kWhite, 1, kNoAlignment},
    {"Dry/Wet", 148, 59, 60, 12, kWhite, 1, kNoAlignment},
};
constexpr FxControlRow kBitCrusherControls[] = {
    {kFxValueBox, 100, 58, 20, 12, 1, 19},
    {kFxValueBox, 100, 98, 20, 12, 1, 20},
    {kFxKnob, 154, 74, 11, 0, 0, kFxDryWet},
};
// The index is the current entry and the value the next one. Down goes from 0 to bit depth (1),
// then to downsample (2), and stays there; from dry/wet (3) it returns to 0. Right leads from
// either value box to dry/wet.
constexpr int8_t kBitCrusherDown[] = {1, 2, 2, 0};
constexpr int8_t kBitCrusherUp[] = {2, 0, 1, 1};
constexpr int8_t kBitCrusherRight[] = {1, 3, 3, 0};
constexpr int8_t kBitCrusherLeft[] = {3, 0, 0, 1};
// The 4 is three controls plus entry 0. The closing 2 is the row of the dry/wet control, counted
// from 0 in the control array and not as an entry number; a layout without such a row has -1.
constexpr FxPageLayout kBitCrusherLayout = {"BitCrusher",    4,          ROWS(kBitCrusherLabels), kBitCrusherControls,
                                            kBitCrusherDown, kBitCrusherUp, kBitCrusherRight,    kBitCrusherLeft,
                                            2};

constexpr FxLabelRow kWurvelLabels[] = {
    {"Slow/Fast", 19, 54, 60, 12, kWhite, 1, kCentred},
    {"Mix", 77, 54, 60, 12, kWhite, 1, kCentred},
    {"Dry/Wet", 135, 54, 60, 12, kWhite, 1, kCentred},
};
// Rows follow the labels from left to right, not the numbers in the last column: the switch has 20
// and the mix knob 19. Reordering rows also changes which entry the neighbour tables mean.
constexpr FxControlRow kWurvelControls[] = {
    {kFxSpeedSwitch, 40, 67, 0, 30, 0, 20},
    {kFxKnob, 96, 70, 11, 0, 0, 19},
    {kFxKnob, 152, 70, 11, 0, 0, kFxDryWet},
};
// The reverb page has the same shape.
constexpr int8_t kThreeKnobDown[] = {1, -1, -1, -1};
// -1 means no neighbour in that direction, so this page does not wrap round. Up leads from each of
// the three controls to entry 0, while down from entry 0 always lands on the first control,
// whichever one was left.
constexpr int8_t kThreeKnobUp[] = {-1, 0, 0, 0};
constexpr int8_t kThreeKnobRight[] = {-1, 2, 3, -1};
constexpr int8_t kThreeKnobLeft[] = {-1, -1, 1, 2};
constexpr FxPageLayout kWurvelLayout = {"Rotary Speaker", 4,           ROWS(kWurvelLabels), kWurvelControls,
                                        kThreeKnobDown,   kThreeKnobUp, kThreeKnobRight,    kThreeKnobLeft,
                                        2};

constexpr FxLabelRow kReverbLabels[] = {
    {"Size", 11, 60, 60, 11, kBlack, 1, kCentred},
    {"High Damping", 72, 60, 60, 11, kBlack, 1, kCentred},
    {"Dry/Wet", 133, 60, 60, 11, kBlack, 1, kCentred},
};
constexpr FxControlRow kReverbControls[] = {
    {kFxKnob, 31, 76, 11, 0, 0, 19},
    {kFxKnob, 92, 76, 11, 0, 0, 21},
    {kFxKnob, 153, 76, 11, 0, 0, kFxDryWet},
};
// Shares the rotary speaker's neighbour tables, which holds only while both pages keep three
// controls in one row; a change to those tables moves the focus on both pages.
constexpr FxPageLayout kReverbLayout = {"Reverb",       4,           ROWS(kReverbLabels), kReverbControls,
                                        kThreeKnobDown, kThreeKnobUp, kThreeKnobRight,   kThreeKnobLeft,
                                        2};

constexpr FxLabelRow kChorusLabels[] = {
    {"Depth", 0, 25, 60, 12, kWhite, 1, kCentred},     {"Rate", 70, 25, 60, 12, kWhite, 1, kCentred},
    {"Spread", 140, 25, 60, 12, kWhite, 1, kCentred},  {"Delay", 0, 67, 60, 12, kWhite, 1, kCentred},
    {"FeedBack", 70, 67, 60, 12, kWhite, 1, kCentred}, {"Dry/Wet", 140, 67, 60, 12, kWhite, 1, kCentred},
    {"Sync:", 5, 121, 60, 12, kWhite, 1, kCentred},    {"Shape:", 80, 121, 60, 12, kWhite, 1, kCentred},
};
// Rows run across the screen, three knobs, three knobs, then two boxes, matching the label order.
// The last column does not rise with them: depth has 20, rate 19 and shape, the final row, 21.
constexpr FxControlRow kChorusControls[] = {
    {kFxKnob, 19, 37, 11, 0, 0, 20},         {kFxKnob, 89, 37, 11, 0, 0, 19},     {kFxKnob, 159, 37, 11, 0, 0, 22},
    {kFxKnob, 19, 79, 11, 0, 0, 23},         {kFxKnob, 89, 79, 11, 0, 0, 24},     {kFxKnob, 159, 79, 11, 0, 0, kFxDryWet},
    {kFxValueBox, 50, 121, 23, 12, 1, 25},   {kFxValueBox, 125, 121, 60, 12, 1, 21},
};
// Down and up are not exact opposites, because the bottom row has two boxes under three knobs.
// Down from feedback (5) goes to sync (7), but up from 7 goes to delay (4); down from dry/wet (6)
// goes to shape (8), whose up is 5.
constexpr int8_t kChorusDown[] = {1, 4, 5, 6, 7, 7, 8, 0, 0};
constexpr int8_t kChorusUp[] = {8, 0, 0, 0, 1, 2, 3, 4, 5};
// Right and left walk all nine entries as a ring, including entry 0: right from 8 gives 0, and
// left from 0 gives 8.
constexpr int8_t kChorusRight[] = {1, 2, 3, 4, 5, 6, 7, 8, 0};
constexpr int8_t kChorusLeft[] = {8, 0, 1, 2, 3, 4, 5, 6, 7};
constexpr FxPageLayout kChorusLayout = {"Chorus",    9,         ROWS(kChorusLabels), kChorusControls,
                                        kChorusDown, kChorusUp, kChorusRight,        kChorusLeft,
                                        5};

constexpr FxLabelRow kDistortionLabels[] = {
    {"Drive", 40, 50, 60, 11, kBlack, 2, kNoAlignment},
    {"Type:", 120, 50, 60, 11, kBlack, 2, kNoAlignment},
};
constexpr FxControlRow kDistortionControls[] = {
    {kFxKnob, 40, 64, 18, 0, 0, 20},
    {kFxValueBox, 120, 74, 60, 12, 2, 21},
};
// An edge is marked here by an entry that names itself instead of by -1: down from the drive knob
// (1) gives 1, and right from the type box (2) gives 2.
constexpr int8_t kDistortionDown[] = {1, 1, 2};
constexpr int8_t kDistortionUp[] = {0, 0, 0};
constexpr int8_t kDistortionRight[] = {2, 2, 2};
constexpr int8_t kDistortionLeft[] = {0, 1, 1};
// The closing -1 fits the control rows, none of which is bound to kFxDryWet.
constexpr FxPageLayout kDistortionLayout = {"Distortion",    3,          ROWS(kDistortionLabels), kDistortionControls,
                                            kDistortionDown, kDistortionUp, kDistortionRight,    kDistortionLeft,
                                            -1};

constexpr FxLabelRow kDualPhaserLabels[] = {
    {"Depth1", 9, 19, 60, 11, kWhite, 1, kNoAlignment},     {"Rate1", 56, 19, 60, 11, kWhite, 1, kNoAlignment},
    {"Feedback1", 93, 19, 60, 11, kWhite, 1, kNoAlignment}, {"Shape1", 149, 19, 60, 11, kWhite, 1, kNoAlignment},
    {"Depth2", 9, 65, 60, 11, kWhite, 1, kNoAlignment},     {"Rate2", 56, 65, 60, 11, kWhite, 1, kNoAlignment},
    {"Feedback2", 93, 65, 60, 11, kWhite, 1, kNoAlignment}, {"Shape2", 149, 65, 60, 11, kWhite, 1, kNoAlignment},
    {"Dry/Wet", 5, 111, 60, 11, kWhite, 1, kNoAlignment},   {"Stereo", 53, 111, 60, 11, kWhite, 1, kNoAlignment},
    {"Sync", 103, 111, 60, 11, kWhite, 1, kNoAlignment},    {"Dual Mode", 144, 111, 60, 11, kWhite, 1, kNoAlignment},
};
constexpr FxControlRow kDualPhaserControls[] = {
    {kFxKnob, 10, 30, 11, 0, 0, 22},          {kFxKnob, 55, 30, 11, 0, 0, 24},
    {kFxKnob, 100, 30, 11, 0, 0, 20},         {kFxFramedBox, 145, 36, 35, 11, 1, 23},
    {kFxKnob, 10, 76, 11, 0, 0, 27},          {kFxKnob, 55, 76, 11, 0, 0, 29},
    {kFxKnob, 100, 76, 11, 0, 0, 25},         {kFxFramedBox, 145, 82, 35, 11, 1, 28},
    {kFxKnob, 10, 122, 11, 0, 0, kFxDryWet},  {kFxKnob, 55, 122, 11, 0, 0, 37},
    {kFxFramedBox, 94, 128, 35, 11, 1, 32},   {kFxFramedBox, 145, 128, 35, 11, 1, 33},
};
// Twelve controls stand in three rows of four, so down adds 4 and up subtracts 4: rate 1 (2) leads
// to rate 2 (6), then to stereo (10). Down from the last row returns to entry 0, as does up from
// the first row.
constexpr int8_t kDualPhaserDown[] = {1, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0};
constexpr int8_t kDualPhaserUp[] = {12, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int8_t kDualPhaserRight[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
constexpr int8_t kDualPhaserLeft[] = {12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Dry/wet opens the third row, so its control row is 8 while its entry number is 9.
constexpr FxPageLayout kDualPhaserLayout = {"Dual Phaser",   13,         ROWS(kDualPhaserLabels), kDualPhaserControls,
                                            kDualPhaserDown, kDualPhaserUp, kDualPhaserRight,    kDualPhaserLeft,
                                            8};

constexpr FxLabelRow kRingModLabels[] = {
    {"Speed", 6, 30, 60, 11, kBlack, 1, kCentred},      {"Attack", 73, 30, 60, 11, kBlack, 1, kCentred},
    {"Release", 139, 30, 60, 11, kBlack, 1, kCentred},  {"Env Amount", 38, 90, 60, 11, kBlack, 1, kCentred},
    {"Dry/Wet", 107, 90, 60, 11, kBlack, 1, kCentred},
};
constexpr FxControlRow kRingModControls[] = {
    {kFxKnob, 25, 45, 11, 0, 0, 18},  {kFxKnob, 91, 45, 11, 0, 0, 19},         {kFxKnob, 157, 45, 11, 0, 0, 20},
    {kFxKnob, 58, 105, 11, 0, 0, 21}, {kFxKnob, 124, 105, 11, 0, 0, kFxDryWet},
};
// Three knobs stand above two, so attack (2) and release (3) both lead down to dry/wet (5), and up
// from there returns to attack. The bottom row has no neighbour below.
constexpr int8_t kRingModDown[] = {1, 4, 5, 5, -1, -1};
constexpr int8_t kRingModUp[] = {-1, 0, 0, 0, 1, 2};
constexpr int8_t kRingModRight[] = {-1, 2, 3, -1, 5, -1};
constexpr int8_t kRingModLeft[] = {-1, -1, 1, 2, -1, 4};
constexpr FxPageLayout kRingModLayout = {"Ring Modulator", 6,          ROWS(kRingModLabels), kRingModControls,
                                         kRingModDown,     kRingModUp, kRingModRight,        kRingModLeft,
                                         4};

#undef ROWS

}  // namespace

// The layouts have static storage, so they outlive the pages built from them and can serve several
// pages of the same kind at once.
CNOFXDialog::CNOFXDialog(CFxContainerInterface* inContainer) : CFxLayoutPage(inContainer, kNoFxLayout) {}
CBitCrusherDialog::CBitCrusherDialog(CFxContainerInterface* inContainer) : CFxLayoutPage(inContainer, kBitCrusherLayout) {}
CWurvelDialog::CWurvelDialog(CFxContainerInterface* inContainer) : CFxLayoutPage(inContainer, kWurvelLayout) {}
CReverbDialog::CReverbDialog(CFxContainerInterface* inContainer) : CFxLayoutPage(inContainer, kReverbLayout) {}
CChorusDialog::CChorusDialog(CFxContainerInterface* inContainer) : CFxLayoutPage(inContainer, kChorusLayout) {}
CDistortionDialog::CDistortionDialog(CFxContainerInterface* inContainer) : CFxLayoutPage(inContainer, kDistortionLayout) {}
CDualPhaserDialog::CDualPhaserDialog(CFxContainerInterface* inContainer) : CFxLayoutPage(inContainer, kDualPhaserLayout) {}
CRingModFxDialog::CRingModFxDialog(CFxContainerInterface* inContainer) : CFxLayoutPage(inContainer, kRingModLayout) {}

}  // namespace UC
