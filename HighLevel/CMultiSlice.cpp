// One column of the multi slots page.
#include "HighLevel/CMultiSlice.h"

#include <cstdio>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PresetHeaderText.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ZoneLayoutPreset.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CProgramBitmapSlider.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Builds one slot column and keeps it in step with the current multi. The constructor places the
// controls and registers six of them, in Field order, for navigation. Update reads the slot's
// program number, then shows the column as empty or binds its fields to the slot's parameters. It
// also listens to the zone parameter, so that a new zone moves the Chan field to that zone's
// channel; UnbindParameters ends both the bindings and the listening. Program choice and encoder
// moves past the column's edge are handed to the owner.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr Colour kUsedCaption = 0x739C;
constexpr Colour kEmptyCaption = 0x5AD6;
constexpr uint32_t kCentredFilled = kAlignCentre | 2;
constexpr uint32_t kFieldFlags = 0xC2;
constexpr int8_t kNone = -1;

const char* const kTitles[] = {"1/2", "3/4", "5/6", "7/8"};
const char* const kBottoms[] = {"pgm 1", "pgm 2", "pgm 3", "pgm 4"};

// Caption and value field of the Zone, Chan, Trans. and CtlCh rows.
struct ValueRow
{
    const char* caption;
    Point captionAt;
    Point fieldAt;
    int16_t height;
};
// Rows stand in the order of the Field enum from kZoneField on, because mValues is indexed with
// field minus kZoneField. Swapping two rows would put captions on the wrong parameters.
constexpr ValueRow kValueRows[] = {
    {"Zone", {0, 43}, {6, 56}, 12},
    {"Chan", {31, 43}, {34, 56}, 12},
    {"Trans.", {0, 72}, {6, 85}, 11},
    {"CtlCh", {31, 72}, {34, 85}, 11},
};

// Neighbours (left, right, up, down) of the six fields; none hands the move to the page.
constexpr NavigationRow kNavigation[CMultiSlice::kFieldCount] = {
    {kNone, kNone, kNone, 1}, {kNone, 2, 0, 3}, {1, kNone, 0, 4}, {kNone, 4, 1, 5}, {3, kNone, 2, 5}, {kNone, kNone, 3, kNone},
};

// Slot parameters of the multi chunk (module 82) for slot 1..4.
int32_t MixLevelIndex(int32_t inSlot) { return 9 * inSlot - 1; }
// Each slot takes nine consecutive indices. Slot 1 has its level at 8, transposition at 9 and
// control channel at 12; slot 2 has them at 17, 18 and 21.
int32_t TransposeIndex(int32_t inSlot) { return 9 * inSlot; }
int32_t CtrlMidiChanIndex(int32_t inSlot) { return 9 * inSlot + 3; }

UIParameter* MultiParameter(int32_t inIndex)
{
    return UIParameterManager::GetInstance()->GetUIParameter(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI, inIndex);
}

// With no parameter the control is released, so it cannot stay bound to what an earlier Update
// gave it.
void Bind(SimpleGraphicControl* ioControl, UIParameter* inParameter)
{
    if (inParameter != nullptr)
        ioControl->SetUIParameter(inParameter);
    else
        ioControl->UnbindParameter();
}

}  // namespace

CMultiSlice::CMultiSlice(uint8_t inSlot, MultiSliceCallback inCallback, void* inContext)
    : mSlot(inSlot), mCallback(inCallback), mContext(inContext)
{
    // Only the choice of captions falls back to column 1 for a slot outside 1 to 4; mSlot keeps
    // the number as given.
    const int32_t index = (inSlot >= 1 && inSlot <= 4) ? inSlot - 1 : 0;
    mBounds = Rect{0, 0, kWidth, kHeight};
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, kWidth, kHeight}, gMultiColor, gMultiColor, kDrawFill | kDrawRounded));
    mTitle = new CLabel(kTitles[index], kWidth, 10, kUsedCaption, kWhite, kLargeFontId, kCentredFilled, 0);
    AddGraphicAt(0, 2, mTitle);
    mProgramNumber = new CLabel("None", 46, 12, kBlack, kWhite, kSmallFontId, kFieldFlags, 2);
    AddGraphicAt(8, 14, mProgramNumber);
    mProgramName = new CLabel("", 46, 12, kWhite, gMultiColor, kSmallFontId, kCentredFilled, 0);
    AddGraphicAt(8, 28, mProgramName);
    for (int32_t row = 0; row < kValueFields; ++row) {
        const ValueRow& place = kValueRows[row];
        mCaptions[row] = new CLabel(place.caption, 31, place.height, kUsedCaption, kWhite, kSmallFontId, kCentredFilled, 0);
        AddGraphicAt(place.captionAt.x, place.captionAt.y, mCaptions[row]);
        mValues[row] = new CLabelController("-", 22, place.height, kBlack, kWhite, kSmallFontId, kFieldFlags, 2);
        AddGraphicAt(place.fieldAt.x, place.fieldAt.y, mValues[row]);
    }
    mLevel = new CProgramBitmapSlider(gMultiColor);
    AddGraphicAt(22, 106, mLevel);
    mBottom = new CLabel(kBottoms[index], kWidth, 11, kUsedCaption, kWhite, kLargeFontId, kCentredFilled, 0);
    AddGraphicAt(0, 158, mBottom);
    InitNavigation(kFieldCount, 0);
    // The position in this array is the field number, so the order must match both the Field enum
    // and the rows of kNavigation.
    CGraphic* const fields[kFieldCount] = {mProgramNumber, mValues[0], mValues[1], mValues[2], mValues[3], mLevel};
    for (int8_t field = 0; field < kFieldCount; ++field)
        SetNavigation(field, fields[field], kNavigation[field]);
}

bool CMultiSlice::HoldsProgram() const
{
    // Slots count from 1 in this class and from 0 in this call, so slot 4 is asked for as 3.
    return CPresetManager::SlotHoldsProgram(mSlot - 1);
}

UIParameter* CMultiSlice::SlotZoneParameter() const
{
    return GetZoneParameter(kSlotZoneWord + mSlot - 1);
}

void CMultiSlice::SetCaptionColour(uint16_t inColour)
{
    mTitle->mTextColour = inColour;
    mBottom->mTextColour = inColour;
    for (CLabel* caption : mCaptions)
        caption->mTextColour = inColour;
}

void CMultiSlice::ShowUsed()
{
    mProgramNumber->Enable();
    mProgramName->Enable();
    mLevel->Enable();
    SetCaptionColour(kUsedCaption);
    for (CLabelController* field : mValues)
        field->Enable();
}

void CMultiSlice::ShowEmpty()
{
    // The number field stays enabled in an empty column: selecting it is how SelectGraphic asks
    // the owner for a program.
    mProgramNumber->Enable();
    mProgramName->Disable();
    mLevel->Disable();
    SetCaptionColour(kEmptyCaption);
    for (CLabelController* field : mValues) {
        field->Disable();
        // Releasing the parameter lets the dash stand for a field that has no value to show.
        field->UnbindParameter();
        field->SetText("-");
    }
}

void CMultiSlice::ClearFields()
{
    mProgramNumber->SetText("None");
    mProgramName->SetText("");
    mLevel->ResetPosition();
    mValues[kTransField - kZoneField]->UnbindParameter();
    mValues[kZoneField - kZoneField]->UnbindParameter();
}

void CMultiSlice::ResetLevelSlider()
{
    mLevel->ResetPosition();
}

void CMultiSlice::ShowZoneChannel(int32_t inZone)
{
    CLabelController* chan = mValues[kChanField - kZoneField];
    // Zones count from 1 here and from 0 in the call, so zone 2 reads entry 1. Zone 0 or one above
    // kZoneCount gives no channel, and the field falls to the dash below.
    UIParameter* channel = (inZone >= 1 && inZone <= kZoneCount) ? GetZoneFieldParameter(inZone - 1, kZoneMidiChannel) : nullptr;
    if (channel != nullptr) {
        chan->SetUIParameter(channel);
        chan->Enable();
    } else {
        chan->UnbindParameter();
        chan->SetText("-");
        chan->Disable();
    }
}

void CMultiSlice::Update()
{
    char text[kHeaderTextSize];
    const ProgramInfo& info = CPresetManager::GetProgram(mSlot)->GetProgramInfo();
    // A program without a uid gets an empty name instead of whatever its header bytes hold.
    if (info.HasNoUid())
        text[0] = '\0';
    else
        CopyHeaderText(text, sizeof text, info.mBytes + ProgramInfo::kName, kProgramNameSize);
    mProgramName->SetText(text);
    mProgramName->Update();
    const int32_t program = CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, mSlot - 1);
    // Program mode has no multi slots to edit, so all four columns take the empty look and only
    // column 1 shows a program number.
    if (!CPresetManager::IsMultiMode()) {
        ShowEmpty();
        if (mSlot == 1) {
            std::snprintf(text, sizeof text, "%d", program);
            mProgramNumber->SetText(text);
            // The number in column 1 is for reading only in this mode, hence disabled, after
            // ShowEmpty had enabled it.
            mProgramNumber->Disable();
            // ShowEmpty has just dimmed the captions; the title and bottom line of column 1 get
            // the used colour back, while its field captions stay dimmed.
            mTitle->mTextColour = kUsedCaption;
            mBottom->mTextColour = kUsedCaption;
        } else {
            mProgramNumber->SetText("None");
            mProgramNumber->Enable();
        }
        return;
    }
    // A slot entry of -1 means that no program is assigned.
    if (program == -1) {
        ShowEmpty();
        return;
    }
    ShowUsed();
    std::snprintf(text, sizeof text, "%d", program);
    mProgramNumber->SetText(text);
    UIParameter* zone = SlotZoneParameter();
    // Without a zone parameter the value 0 is passed, which matches no zone and leaves Chan as a
    // disabled dash.
    ShowZoneChannel(zone != nullptr ? zone->GetValue() : 0);
    if (zone != nullptr) {
        mValues[kZoneField - kZoneField]->SetUIParameter(zone);
        // The Chan field depends on the zone's value, so it must hear of each change;
        // ParameterChanged then binds it to the new zone's channel.
        zone->AddListener(this);
    }
    Bind(mValues[kTransField - kZoneField], MultiParameter(TransposeIndex(mSlot)));
    Bind(mValues[kCtlChField - kZoneField], MultiParameter(CtrlMidiChanIndex(mSlot)));
    Bind(mLevel, MultiParameter(MixLevelIndex(mSlot)));
}

void CMultiSlice::SelectGraphic(int8_t inIndex)
{
    // Apart from -1 the index is not used; mFocus decides what happens. The number field calls the
    // owner, a field being edited is left, and any other focused field is selected.
    if (inIndex == -1) {
        CDialog::SelectGraphic(-1);
    } else if (mFocus == kProgramField) {
        // Focus is dropped before the callback, so the owner takes over while no field of this
        // column is focused.
        SetFocus(kNoFocus, false);
        if (mCallback != nullptr)
            mCallback(kAskProgram, kProgramField, mContext);
    } else if (mEditing || mFocus == kNoFocus) {
        CDialog::SelectGraphic(-1);
    } else {
        CDialog::SelectGraphic(mFocus);
    }
}

void CMultiSlice::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    if (inParameter != SlotZoneParameter())
        return;
    // A slot without a program passes 0 whatever its zone value is, so Chan shows the dash.
    ShowZoneChannel(inValue > 0 && HoldsProgram() ? inValue : 0);
    // This change arrives outside a page update, so the field is drawn here.
    mValues[kChanField - kZoneField]->Draw();
}

void CMultiSlice::UnbindParameters()
{
    // Counterpart of the AddListener call in Update; without it this column would still be called
    // on zone changes after its fields are released.
    UIParameter* zone = SlotZoneParameter();
    if (zone != nullptr)
        zone->RemoveListener(this);
    for (int8_t field = 0; field < mCount; ++field) {
        if (mGraphics[field] != nullptr)
            mGraphics[field]->UnbindParameter();
    }
}

void CMultiSlice::EncoderTurn(int16_t inDelta)
{
    // The step is kept only while the base class handles it, because PassNavigationToOwner has no
    // parameter for its size. Back at 0, it tells that method that a later move did not come from
    // an encoder turn.
    mEncoderDelta = inDelta;
    CDialog::EncoderTurn(inDelta);
    mEncoderDelta = 0;
}

bool CMultiSlice::PassNavigationToOwner(NavDirection inDirection)
{
    const bool encoder = inDirection == kNavNext || inDirection == kNavPrevious;
    // Only a next or previous move made during an encoder turn takes the special route; arrow
    // moves, popups and columns without an owner use the base class.
    if (!encoder || mEncoderDelta == 0 || mOwner == nullptr || mIsPopup)
        return CDialog::PassNavigationToOwner(inDirection);
    // The owner gets the full turn: a delta of 3 that leaves the column arrives there as 3, not as
    // a single step.
    mOwner->EncoderTurn(mEncoderDelta);
    return true;
}

}  // namespace UC
