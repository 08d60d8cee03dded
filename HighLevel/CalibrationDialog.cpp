// The wheels and ribbon calibration popup.
#include "HighLevel/CalibrationDialog.h"

#include <cstdio>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/KeyboardCardInterface.h"
#include "HighLevel/MidiManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

// Leads the user through calibration as a chain of stages held in mCurStage. In a measuring stage
// Enter sends a request and sets mRequestPending; the heartbeat polls for the answer, and
// TakeAnswer checks it and moves on or lets the user retry. Once all measurements are in, Enter
// saves them, sends them to the keyboard and ends in a failed or successful stage. MIDI events run
// alongside: they track whether the ribbon is pressed and, after success, feed the live values.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr Colour kDone = 0x7C00;
constexpr Colour kBlinkOn = 0x529F;
constexpr int16_t kWidth = 320;
constexpr int16_t kHeight = 216;

constexpr int32_t kFirstMeasureStage = 1;
// Also sizes kMeasureStages, so a new measuring stage needs a row there.
constexpr int32_t kLastMeasureStage = 8;
constexpr int32_t kAcquiredStage = 9;
constexpr int32_t kFailedStage = 10;
constexpr int32_t kSuccessStage = 11;
// From here to kLastMeasureStage the Enter button gives way to a hint while the ribbon is not
// pressed.
constexpr int32_t kFirstRibbonStage = 6;

// Control changes of the ribbon and the modulation wheel.
constexpr uint8_t kRibbonPressedCC = 49;
constexpr uint8_t kModHighCC = 1;
// MIDI pairs a controller's high 7 bits with low bits 32 numbers up: 1 with 33, and 16 with 48.
constexpr uint8_t kModLowCC = 33;
constexpr uint8_t kRibbonHighCC = 16;
constexpr uint8_t kRibbonLowCC = 48;
constexpr uint32_t kControlChangeType = 0xB;
constexpr uint32_t kPitchBendType = 0xE;

constexpr const char* kInvalid = "Invalid calibration: try again";
constexpr const char* kNotPressed = "RIBBON NOT PRESSED!";

// The text of one stage; the name is used in the message that confirms a measurement.
struct StageRow
{
    const char* name;
    const char* lines[3];
};

// Indexed by mCurStage, so the row order must match the stage constants above.
constexpr StageRow kStages[kCalib_NUMBER_OF_STAGES] = {
    {"?", {"Press ENTER when you are ready to", "begin the calibration.", "Press EXIT or F8 to cancel"}},
    {"Pitch Center", {"Leave the pitch wheel at its center", "and do not touch the ribbon, then", "press ENTER"}},
    {"Pitch Max", {"Push the PITCH wheel UP as much as", "you can (push forward), then press", "ENTER"}},
    {"Pitch Min", {"Pull the PITCH wheel DOWN as much", "as you can (towards you), then", "press ENTER"}},
    {"Mod Max", {"Push the MODULATION wheel UP as", "much as you can (forward), then", "press ENTER"}},
    {"Mod Min", {"Pull the MODULATION wheel DOWN as", "much as you can (towards you), then", "press ENTER"}},
    {"Ribbon Min", {"Press the LEFT-most part of the", "ribbon ctrl, then press ENTER", ""}},
    {"Ribbon Center", {"Press the CENTER of the ribbon ctrl", "with a peaked object, then press", "ENTER"}},
    {"Ribbon Max", {"Press the RIGHT-most part of the", "the ribbon ctrl, then press ENTER", ""}},
    {"#", {"Calibration data acquired. Now press", "ENTER to save these values", ""}},
    {"~", {"CALIBRATION FAILED: try again", "debug code:", ""}},
    {"*", {"CALIBRATION SUCCESSFUL!", "Calibrated controls values:", ""}},
};

// What a measuring stage takes from the card's answer (0 pitch, 1 modulation, 2 ribbon) and where it goes.
struct MeasureRow
{
    int32_t controller;
    CalibrationDialog::Measure measure;
    bool ribbon;
};

// Indexed by stage number. Stage 4, for example, takes controller 1 and stores it as kModMax.
constexpr MeasureRow kMeasureStages[kLastMeasureStage + 1] = {
    {0, CalibrationDialog::kPitchCenter, false},  // stage 0 measures nothing
    {0, CalibrationDialog::kPitchCenter, false},  {0, CalibrationDialog::kPitchMax, false},
    {0, CalibrationDialog::kPitchMin, false},     {1, CalibrationDialog::kModMax, false},
    {1, CalibrationDialog::kModMin, false},       {2, CalibrationDialog::kRibbonMin, true},
    {2, CalibrationDialog::kRibbonCenter, true},  {2, CalibrationDialog::kRibbonMax, true},
};

const char* const kMeasureNames[CalibrationDialog::kMeasureCount] = {
    "Pitch Center", "Pitch Max", "Pitch Min", "Mod Max", "Mod Min", "Ribbon Min", "Ribbon Center", "Ribbon Max",
};

// Three columns 100 apart and rows 15 apart, in the order of mMeasures.
constexpr Point kAcquiredPositions[CalibrationDialog::kMeasureCount] = {
    {10, 100}, {110, 100}, {210, 100}, {10, 115}, {110, 115}, {210, 115}, {10, 130}, {110, 130},
};

// Calibration settings (kind 3) that take the measurements, in measurement order.
constexpr int kMeasureSetting[CalibrationDialog::kMeasureCount] = {10, 11, 9, 13, 12, 14, 15, 16};
// Set to 1 once the measurements have been written.
constexpr int kCalibratedSetting = 8;

const char* const kControllerNames[3] = {"Pitch-wheel", "Mod-wheel", "Ribbon"};

void ShowMessage(const char* inText)
{
    PageManager::GetInstance()->GetValueDisplayer()->ShowMessage(inText);
}

void SetShown(CGraphic* ioGraphic, bool inShown)
{
    if (inShown)
        ioGraphic->Show();
    else
        ioGraphic->Hide();
}

// The picture keeps a pointer to this object, so it is a static that outlives the dialog.
const AlphaImage& RibbonHintImage()
{
    static const AlphaImage sImage = AsAlphaImage(GetWidgetImage(kImageRibbonHint));
    return sImage;
}

}  // namespace

CalibrationDialog::CalibrationDialog(PopupCloseCallback inCallback, void* inContext)
    : mCallback(inCallback), mContext(inContext)
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gHomeColorSoft));
    AddGraphicAt(0, 5, new CLabel("Wheels and ribbon calibration", kWidth, 15, kBlack, gHomeColorSoft, kLargeFontId,
                                  kAlignCentre, 0));
    for (int32_t i = 0; i < kCalib_NUMBER_OF_STAGES; ++i) {
        mDots[i] = new CCircle(5, kBlack, kWhite, 3);
        // Dots are 19 apart: stage 0 is placed at x 46 and stage 11 at x 255.
        AddGraphicAt(static_cast<int16_t>(51 + 19 * i - 5), 20, mDots[i]);
    }
    for (int32_t line = 0; line < 3; ++line) {
        mLines[line] = new CLabel("", kWidth, 15, kBlack, gHomeColorSoft, kLargeFontId, kAlignCentre, 0);
        // The third line falls at y 105, where the debug code and the controller names also stand.
        // The stages that show those leave their third line empty.
        AddGraphicAt(0, static_cast<int16_t>(55 + 25 * line), mLines[line]);
    }
    mDebugCode = new CLabel("", kWidth, 15, kBlack, gHomeColorSoft, kLargeFontId, kAlignCentre, 0);
    AddGraphicAt(0, 105, mDebugCode);
    for (int32_t c = 0; c < 3; ++c) {
        const int16_t x = static_cast<int16_t>(c == 0 ? 0 : (c == 1 ? 106 : 213));
        mControllerNames[c] = new CLabel(kControllerNames[c], 106, 15, kBlack, gHomeColorSoft, kLargeFontId,
                                         kAlignCentre, 0);
        AddGraphicAt(x, 105, mControllerNames[c]);
        mLiveValues[c] = new CLabel("", 106, 15, kBlack, gHomeColorSoft, kLargeFontId, kAlignCentre, 0);
        AddGraphicAt(x, 125, mLiveValues[c]);
    }
    for (int32_t m = 0; m < kMeasureCount; ++m) {
        mAcquired[m] = new CLabel("", 30, 15, kBlack, gHomeColorSoft, kSmallFontId, kAlignLeft, 0);
        AddGraphicAt(kAcquiredPositions[m].x, kAcquiredPositions[m].y, mAcquired[m]);
    }
    mRibbonImage = new CRawImageAlpha(&RibbonHintImage());
    AddGraphicAt(165, 136, mRibbonImage);
    mRibbonTexts[0] = new CLabel("RIBBON MUST", 120, 15, kDone, gHomeColorSoft, kLargeFontId, kAlignLeft, 0);
    mRibbonTexts[1] = new CLabel("BE PRESSED", 120, 15, kDone, gHomeColorSoft, kLargeFontId, kAlignLeft, 0);
    AddGraphicAt(40, 144, mRibbonTexts[0]);
    AddGraphicAt(40, 159, mRibbonTexts[1]);
    mEnterButton = new CLabel("Enter", 48, 20, kBlack, kWhite, kLargeFontId, kAlignCentre | kDrawFill | kDrawFrame, 0);
    AddGraphicAt(130, 155, mEnterButton);
    InitNavigation(1, 0);
    SetNavigation(0, mEnterButton, NavigationRow{-1, -1, -1, -1});
    // Comes last because it touches the labels created above. False leaves the stored calibration
    // settings alone.
    Reset(false);
}

void CalibrationDialog::Activate()
{
    CDialog::Activate();
    // Clears the state before the listeners are added, so the first event meets stage 0.
    Reset(true);
    if (MidiManager* midi = MidiManager::GetInstance())
        midi->AddMidiListener(this);
    UIHeartBeatManager::GetInstance()->AddListener(this);
    SetFocus(0, true);
}

void CalibrationDialog::Deactivate()
{
    CDialog::Deactivate();
    if (MidiManager* midi = MidiManager::GetInstance())
        midi->RemoveMidiListener(this);
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
    // Passing false matters here: true would reset the calibration settings that a successful run
    // has just saved.
    Reset(false);
}

void CalibrationDialog::Reset(bool inWithDefaults)
{
    for (uint16_t& measure : mMeasures)
        measure = 0;
    mCurStage = 0;
    mRequestPending = false;
    mDebugCode->SetText("");
    // Also brings back the Enter button, through ShowEnterButton.
    ShowRibbonHint(false, false);
    ShowTestLabels(false);
    for (CLabel* acquired : mAcquired) {
        acquired->SetText("");
        acquired->Hide();
    }
    mEnterButton->Show();
    mEnterButton->Enable();
    if (inWithDefaults)
        CGlobalSettings::ResetCalibrationSettings(true, false);
}

void CalibrationDialog::Update()
{
    // Copies the stage into the dots and text lines before the base refreshes the dialog.
    for (int32_t i = 0; i < kCalib_NUMBER_OF_STAGES; ++i)
        mDots[i]->mFillColour = GetDotColour(i);
    for (int32_t line = 0; line < 3; ++line)
        mLines[line]->SetText(kStages[mCurStage].lines[line]);
    CDialog::Update();
}

Colour CalibrationDialog::GetDotColour(int32_t inStage) const
{
    // In stage 3, dots 0 to 2 are done, dot 3 blinks and the later ones stay white.
    if (inStage < mCurStage)
        return kDone;
    if (inStage > mCurStage)
        return kWhite;
    return mBlinkPhase ? kBlinkOn : kWhite;
}

bool CalibrationDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // A zero value is consumed without effect, so only non-zero values run a step or close the
    // popup.
    if (inValue == 0)
        return true;
    switch (inControlId) {
    case PanelControl::kMenuExit:
    case PanelControl::kExit: {
        // The message after the close: closing restores the screen under the popup.
        const bool aborted = mCurStage != kFailedStage && mCurStage != kSuccessStage;
        // The abort test has to be made before this call, because Reset puts mCurStage back to 0
        // if closing deactivates the dialog. Leaving at the acquired stage counts as an abort too,
        // since nothing has been saved yet.
        Close();
        if (aborted)
            ShowMessage("Calibration Aborted");
        return true;
    }
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
        EnterStep();
        return true;
    // Enter is the only control in the navigation, so the arrows are consumed and move nothing.
    case PanelControl::kUp:
    case PanelControl::kDown:
    case PanelControl::kLeft:
    case PanelControl::kRight:
        return true;
    default:
        return CDialog::HandleEvent(inControlId, inValue);
    }
}

void CalibrationDialog::Close()
{
    // The callback gets the same code after success, failure and abort, so it cannot tell them
    // apart.
    ClosePopup();
    if (mCallback != nullptr)
        mCallback(kPopupDone, 0, mContext);
}

void CalibrationDialog::EnterStep()
{
    // Ignores further presses until the answer has been taken, so only one request is open at a
    // time.
    if (mRequestPending)
        return;
    if (mCurStage == 0) {
        NextStage();
    } else if (mCurStage <= kLastMeasureStage) {
        KeyboardCardInterface::SendRawControllerValueRequest(false);
        // OnUIHeartBeat looks for an answer only while this flag is set.
        mRequestPending = true;
    } else if (mCurStage == kAcquiredStage) {
        StoreAndSend();
    } else {
        // Only the failed and successful stages are left, and both end the popup.
        Close();
    }
}

void CalibrationDialog::NextStage()
{
    ++mCurStage;
    mRequestPending = false;
    if (mCurStage == kAcquiredStage) {
        // From this stage on, releasing the ribbon no longer brings the hint back, as OnMidiEvent
        // limits it to the ribbon stages.
        ShowRibbonHint(false, false);
        for (int32_t m = 0; m < kMeasureCount; ++m) {
            char text[32];
            // A pitch centre of 8192 reads "Pitch Center 0x2000".
            std::snprintf(text, sizeof text, "%s 0x%04X", kMeasureNames[m], mMeasures[m]);
            mAcquired[m]->SetText(text);
            mAcquired[m]->Show();
        }
    }
    // Sets the hint once from the last known ribbon state; during the next two stages OnMidiEvent
    // keeps it current.
    if (mCurStage == kFirstRibbonStage)
        ShowRibbonHint(!mRibbonPressed, false);
    Update();
    Draw();
}

void CalibrationDialog::TakeAnswer(const uint16_t inRaw[3])
{
    const MeasureRow& row = kMeasureStages[mCurStage];
    const uint16_t value = inRaw[row.controller];
    // Stored before the checks so that they compare the new value. A refused value is overwritten
    // by the next try.
    mMeasures[row.measure] = value;
    const uint16_t* m = mMeasures;
    const char* refusal = nullptr;
    switch (mCurStage) {
    case 2:
        // kPitchMin is still the 0 from Reset in this stage, so the centre must be above 0 and the
        // maximum above the centre. With a centre of 0x2000, 0x3F00 passes and 0x1F00 is refused.
        if (!(m[kPitchMin] < m[kPitchCenter] && m[kPitchCenter] < m[kPitchMax]))
            refusal = kInvalid;
        break;
    case 3:
        if (!(m[kPitchMin] < m[kPitchCenter]))
            refusal = kInvalid;
        break;
    case 4:
        // kModMin has not been measured yet and is 0, so this accepts any maximum other than 0.
        if (!(m[kModMin] < m[kModMax]))
            refusal = kInvalid;
        break;
    case 6:
        // Hiding the Enter button does not stop the Enter key in HandleEvent, so the ribbon state
        // is tested again here.
        if (!mRibbonPressed)
            refusal = kNotPressed;
        break;
    case 7:
        if (!mRibbonPressed)
            refusal = kNotPressed;
        else if (!(m[kRibbonMin] < m[kRibbonCenter]))
            refusal = kInvalid;
        break;
    case 8:
        if (!mRibbonPressed)
            refusal = kNotPressed;
        else if (!(m[kRibbonMin] < m[kRibbonCenter] && m[kRibbonCenter] < m[kRibbonMax]))
            refusal = kInvalid;
        break;
    default:
        break;
    }
    if (refusal != nullptr) {
        ShowMessage(refusal);
        // The stage stays the same, and clearing the flag lets Enter ask for the value again.
        mRequestPending = false;
        return;
    }
    char text[48];
    std::snprintf(text, sizeof text, "OK, %s = 0x%04X", kStages[mCurStage].name, value);
    ShowMessage(text);
    NextStage();
}

void CalibrationDialog::StoreAndSend()
{
    // The cast keeps the 16 bits, so a raw value of 0x8000 is held as -32768.
    for (int32_t m = 0; m < kMeasureCount; ++m)
        CGlobalSettings::SetSystemParameter(kSystemKindCalibration, kMeasureSetting[m],
                                            static_cast<int16_t>(mMeasures[m]));
    // Written after the measurements, so the flag is not raised over older values.
    CGlobalSettings::SetSystemParameter(kSystemKindCalibration, kCalibratedSetting, 1);
    CGlobalSettings::SaveCalibrationSettings();
    const int result = CGlobalSettings::SendCalibrationSettingsToKeyboard(false);
    mRequestPending = false;
    for (CLabel* acquired : mAcquired)
        acquired->Hide();
    ShowRibbonHint(false, false);
    ShowEnterButton(true);
    // 1 is the only result treated as success; any other is shown as the debug code.
    if (result == 1) {
        ShowTestLabels(true);
        mCurStage = kSuccessStage;
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "%i", result);
        mDebugCode->SetText(text);
        mCurStage = kFailedStage;
    }
    Update();
    Draw();
}

void CalibrationDialog::ShowRibbonHint(bool inShow, bool inDraw)
{
    SetShown(mRibbonImage, inShow);
    for (CLabel* text : mRibbonTexts)
        SetShown(text, inShow);
    if (inShow) {
        // Hint and button share the same part of the popup, so one is hidden whenever the other is
        // shown.
        mEnterButton->Hide();
        mEnterButton->Disable();
    } else {
        ShowEnterButton(inDraw);
    }
    if (inDraw)
        Draw();
}

void CalibrationDialog::ShowEnterButton(bool inFocus)
{
    mEnterButton->Show();
    mEnterButton->Enable();
    // Focus moves only on request; Reset passes false because it also runs in the constructor and
    // in Deactivate.
    if (inFocus)
        SetFocus(0, true);
}

void CalibrationDialog::ShowTestLabels(bool inShow)
{
    for (int32_t c = 0; c < 3; ++c) {
        SetShown(mControllerNames[c], inShow);
        SetShown(mLiveValues[c], inShow);
    }
}

void CalibrationDialog::OnMidiEvent(uint32_t inMessage)
{
    // The status nibble is on top and the data bytes follow in bits 16 to 23 and 8 to 15; the
    // channel bits are ignored. 0xB0317F00 gives type 0xB, controller 49 and value 127, a pressed
    // ribbon.
    const uint32_t type = inMessage >> 28;
    const uint8_t data1 = static_cast<uint8_t>(inMessage >> 16);
    const uint8_t data2 = static_cast<uint8_t>(inMessage >> 8);
    if (mCurStage == kSuccessStage) {
        // Pitch bend carries both halves in one message: 64 and 0 give 64 * 128 = 8192, shown as
        // 0x2000.
        if (type == kPitchBendType)
            WriteLiveValue(0, static_cast<uint32_t>(data2) * 128 + data1);
        else if (type == kControlChangeType && (data1 == kModHighCC || data1 == kModLowCC))
            UpdateLiveHalf(0, data1 == kModHighCC, data2);
        else if (type == kControlChangeType && (data1 == kRibbonHighCC || data1 == kRibbonLowCC))
            UpdateLiveHalf(1, data1 == kRibbonHighCC, data2);
        return;
    }
    // Only the full values 127 and 0 count as press and release.
    if (type != kControlChangeType || data1 != kRibbonPressedCC || (data2 != 127 && data2 != 0))
        return;
    // Recorded before the ribbon stages too, so NextStage knows the state on entering the first of
    // them.
    mRibbonPressed = data2 == 127;
    if (mCurStage >= kFirstRibbonStage && mCurStage <= kLastMeasureStage)
        ShowRibbonHint(!mRibbonPressed, true);
}

void CalibrationDialog::UpdateLiveHalf(int32_t inController, bool inHigh, uint8_t inValue)
{
    const int32_t half = inHigh ? 1 : 0;
    mHalves[inController][half] = inValue;
    const bool otherSeen = mHalfReceived[inController][1 - half];
    mHalfReceived[inController][half] = true;
    // Nothing is shown until both halves have arrived once; after that, either half updates the
    // value.
    if (!otherSeen)
        return;
    // Halves are indexed 0 for modulation and 1 for ribbon, one less than their labels, because
    // label 0 is the pitch wheel. A low half of 5 and a high half of 64 give 8197, or 0x2005.
    WriteLiveValue(inController + 1, mHalves[inController][0] + 128u * mHalves[inController][1]);
}

void CalibrationDialog::WriteLiveValue(int32_t inController, uint32_t inValue)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", inValue);
    mLiveValues[inController]->SetText(text);
    // Draws this label alone, as controller messages can follow each other quickly.
    mLiveValues[inController]->Draw();
}

void CalibrationDialog::OnUIHeartBeat()
{
    uint8_t raw[6];
    // The flag is tested first, so the card is not polled when no request is open.
    if (mRequestPending && KeyboardCardInterface::GetRawControllerValues(raw)) {
        // Each value comes low byte first: 0x34 then 0x12 make 0x1234. The order is pitch,
        // modulation, ribbon, as kMeasureStages expects.
        const uint16_t values[3] = {static_cast<uint16_t>(raw[0] | raw[1] << 8),
                                    static_cast<uint16_t>(raw[2] | raw[3] << 8),
                                    static_cast<uint16_t>(raw[4] | raw[5] << 8)};
        TakeAnswer(values);
    }
    Blink();
}

void CalibrationDialog::Blink()
{
    // The phase flips once every kBlinkReload + 1 heartbeats, counting the beat that reloads the
    // counter.
    if (mBlinkCounter != 0) {
        --mBlinkCounter;
        return;
    }
    mBlinkCounter = kBlinkReload;
    mBlinkPhase = !mBlinkPhase;
    if (mCurStage < kCalib_NUMBER_OF_STAGES) {
        // Only the current dot blinks, so it is recoloured and drawn without redrawing the popup.
        mDots[mCurStage]->mFillColour = GetDotColour(mCurStage);
        mDots[mCurStage]->Draw();
    }
}

const char* CalibrationDialog::GetLineText(int32_t inLine) const
{
    // inLine indexes the labels directly and must be 0 to 2.
    return mLines[inLine]->GetText();
}

const char* CalibrationDialog::GetDebugCodeText() const
{
    // Empty unless the keyboard refused the settings, and emptied again by Reset.
    return mDebugCode->GetText();
}

const char* CalibrationDialog::GetLiveValueText(int32_t inController) const
{
    // 0 is pitch, 1 modulation and 2 ribbon.
    return mLiveValues[inController]->GetText();
}

const char* CalibrationDialog::GetAcquiredText(Measure inMeasure) const
{
    // StoreAndSend only hides these labels, so the text can still be read until Reset clears it.
    return mAcquired[inMeasure]->GetText();
}

bool CalibrationDialog::IsRibbonHintShown() const
{
    // The image stands for the whole hint, since ShowRibbonHint switches its two texts along with
    // it.
    return mRibbonImage->IsVisible();
}

bool CalibrationDialog::IsEnterShown() const
{
    return mEnterButton->IsVisible();
}

}  // namespace UC
