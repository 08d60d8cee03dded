// The home page.
#include "HighLevel/CHomeMainDialog.h"

#include <cstdio>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DemoPlayer.h"
#include "HighLevel/MidiManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/PresetHeaderText.h"
#include "HighLevel/Template/Template.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "LowLevel/WidgetImages.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

constexpr uint32_t kSmallFont = 1;
constexpr uint32_t kLargeFont = 2;
constexpr int kPlaybackStopped = 2;

const char* const kCaptions[CHomeMainDialog::kInfoRows] = {"Id:", "Name:", "Designer:", "Project:", "Type:", "Synth:"};

// The images are static because each picture is given the address of its image, which must outlive
// this call. The index counts from kImageHomeDesktop, so the three home image ids must be
// consecutive.
CRawImageAlpha* Picture(WidgetImageId inId)
{
    static AlphaImage sImages[3];
    AlphaImage& image = sImages[inId - kImageHomeDesktop];
    image = AsAlphaImage(GetWidgetImage(inId));
    CRawImageAlpha* picture = new CRawImageAlpha(&image);
    picture->SetBounds(Rect{0, 0, static_cast<int16_t>(image.w), static_cast<int16_t>(image.h)});
    return picture;
}

// A text of a record field that may fill its whole size without a terminating zero.
void SetField(CLabel* ioLabel, const char* inText, size_t inSize)
{
    char text[32];
    CopyHeaderText(text, sizeof text, reinterpret_cast<const uint8_t*>(inText), inSize);
    ioLabel->SetText(text);
}

void SetNumber(CLabel* ioLabel, int inNumber)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", inNumber);
    ioLabel->SetText(text);
}

}  // namespace

// Builds every graphic once; the later calls only change texts and visibility. The desktop picture
// is the one left visible until Update picks another.
CHomeMainDialog::CHomeMainDialog()
{
    mDesktopPicture = Picture(kImageHomeDesktop);
    mKeyboardPicture = Picture(kImageHomeKeyboard);
    mDravikPicture = Picture(kImageHomeDravik);
    for (CRawImageAlpha* picture : {mDesktopPicture, mKeyboardPicture, mDravikPicture})
        AddGraphicAt(5, 6, picture);
    mKeyboardPicture->Hide();
    mDravikPicture->Hide();
    mCalibrationLabel = new CLabel("Calibration Not Done!", 180, 15, Palette::kRed, gHomeColor, kLargeFont, 0, 0);
    AddGraphicAt(10, 10, mCalibrationLabel);
    mCalibrationLabel->Hide();
    mPreviewLabel = new CLabel("PREVIEW", 44, 17, gDefaultTextColour, gHomeColorSoft, kSmallFont, 0xC2, 3);
    AddGraphicAt(235, 130, mPreviewLabel);
    mInfoPanel = new CRectangle(Rect{0, 0, 115, 170}, gDefaultTextColour, gHomeColorSoft, 0);
    AddGraphicAt(200, 5, mInfoPanel);
    mTitleLabel = new CLabel("Program INFO", 110, 15, gDefaultTextColour, gHomeColorSoft, kLargeFont, 0, 0);
    AddGraphicAt(200, 10, mTitleLabel);
    for (int row = 0; row < kInfoRows; ++row) {
        // Rows are 14 pixels apart, from 30 for the first to 100 for the sixth.
        const int16_t y = static_cast<int16_t>(30 + 14 * row);
        mCaptions[row] = new CLabel(kCaptions[row], 70, 10, gDefaultTextColour, gHomeColorSoft, kSmallFont, 0, 0);
        AddGraphicAt(205, y, mCaptions[row]);
        mValues[row] = new CLabel("", 70, 10, gDefaultTextColour, gHomeColorSoft, kSmallFont, 0, 0);
        AddGraphicAt(245, y, mValues[row]);
    }
    InitNavigation(1, 0);
    // The preview label is the only item that can take the focus, and it has no neighbours.
    // HandleEvent focuses it by its index 0 when a preview is started.
    SetNavigation(0, mPreviewLabel, NavigationRow{-1, -1, -1, -1});
}

void CHomeMainDialog::Initialize()
{
    // Heart beats are needed only while a delay is running. With a delay of 0 the encoder works at
    // once and no listener is added.
    if (mEncoderDelay != 0)
        UIHeartBeatManager::GetInstance()->AddListener(this);
}

// Counts the encoder delay down and then stops listening. With a delay of 3, the third beat
// reaches 0 and removes the listener. The test before the decrement keeps a further beat from
// taking the count past 0.
void CHomeMainDialog::OnUIHeartBeat()
{
    if (mEncoderDelay != 0)
        --mEncoderDelay;
    if (mEncoderDelay == 0)
        UIHeartBeatManager::GetInstance()->RemoveListener(this);
}

// Leaves exactly one of the three pictures visible, hiding the other two each time, so it does not
// matter which was shown before.
void CHomeMainDialog::ShowPictures(uint32_t inSynthType)
{
    // A synth type without a picture of its own shows the instrument's, so that the picture
    // follows the program loaded last and not the one before it.
    CRawImageAlpha* shown = CGlobalSettings::IsKeyboardModel() ? mKeyboardPicture : mDesktopPicture;
    if (inSynthType == SYNTH_TYPE_DRAVIK)
        shown = mDravikPicture;
    for (CRawImageAlpha* picture : {mDesktopPicture, mKeyboardPicture, mDravikPicture}) {
        if (picture == shown)
            picture->Show();
        else
            picture->Hide();
    }
}

// Without a program in the current slot the page keeps the texts it had.
void CHomeMainDialog::ShowProgramInfo()
{
    const CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    if (!program)
        return;
    const ProgramInfo& info = program->GetProgramInfo();
    mTitleLabel->SetText("Program INFO");
    // All captions are set again because ShowMultiInfo blanks the last two.
    for (int row = 0; row < kInfoRows; ++row)
        mCaptions[row]->SetText(kCaptions[row]);
    SetNumber(mValues[0], program->GetProgramNumber());
    SetField(mValues[1], info.GetName(), kProgramNameSize);
    SetField(mValues[2], info.GetDesigner(), kProgramDesignerSize);
    SetField(mValues[3], info.GetProject(), kProgramProjectSize);
    mValues[4]->SetText(PresetManagerDef::GetProgramTypeName(info.GetType()));
    mValues[5]->SetText(PresetManagerDef::GetSynthTypeName(info.GetSynthType()));
}

// A multi shows no type or synth, so rows 4 and 5 are emptied, captions included. The first four
// captions are the same for programs and multis and stay as they are.
void CHomeMainDialog::ShowMultiInfo()
{
    const uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
    mTitleLabel->SetText("Multi INFO");
    for (int row : {4, 5}) {
        mCaptions[row]->SetText("");
        mValues[row]->SetText("");
    }
    SetNumber(mValues[0], CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed));
    SetField(mValues[1], reinterpret_cast<const char*>(info + kMultiInfoName), kMultiInfoNameSize);
    SetField(mValues[2], reinterpret_cast<const char*>(info + kMultiInfoDesigner), kMultiInfoDesignerSize);
    SetField(mValues[3], reinterpret_cast<const char*>(info + kMultiInfoProject), kMultiInfoProjectSize);
}

// Reads the current state afresh at each call: the mode chooses between the multi and program
// texts, while the picture follows the program in the current slot in either mode. The base class
// update comes last, once the graphics have their new content.
void CHomeMainDialog::Update()
{
    mShowsMulti = CPresetManager::IsMultiMode() ? 1 : 0;
    if (CGlobalSettings::IsKeyboardModel() && !CGlobalSettings::IsCalibrated())
        mCalibrationLabel->Show();
    const CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    if (program)
        ShowPictures(program->GetProgramInfo().GetSynthType());
    if (mShowsMulti)
        ShowMultiInfo();
    else
        ShowProgramInfo();
    mPreviewLabel->Show();
    CDialog::Update();
}

// Returns true for every event, so one with value 0 or an unknown control counts as handled
// although nothing happens.
bool CHomeMainDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return true;
    if (inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush) {
        DemoPlayer* player = DemoPlayer::GetInstance();
        // The same controls start and stop the preview: a press during playback stops it, and
        // otherwise one is loaded and started only if the load succeeds.
        if (player->IsPlaying()) {
            player->Stop(true, false);
        } else {
            SetFocus(0, false);
            if (player->LoadPreview())
                player->Start();
        }
    } else if (inControlId == PanelControl::kMainEncoder && mEncoderDelay == 0) {
        // Reached only once the encoder delay has run out; earlier turns are swallowed, not
        // queued. The turn's value is passed on as the step, and without a MIDI manager it has no
        // effect.
        if (MidiManager* midi = MidiManager::GetInstance())
            midi->SelectNextPreset(inValue, true, true, true);
    }
    return true;
}

void CHomeMainDialog::OnPageEvent(int32_t inCode, int32_t inA, int32_t inB)
{
    // Takes the focus off the preview label when playback stops. The base class still receives
    // this event, like every other.
    if (inCode == kPlaybackStopped)
        SetFocus(kNoFocus, false);
    CDialog::OnPageEvent(inCode, inA, inB);
}

}  // namespace UC
