// The preset bar and its chooser.
#include "HighLevel/CPresetBar.h"

#include <cstdio>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/PresetHeaderText.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CDrawState.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/Font.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "LowLevel/WidgetImages.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

// Shows the current preset along the bottom of the screen and loads the one typed into the
// chooser. Refresh rebuilds the texts, pictures and highlight from CPresetManager and leaves
// drawing to its caller. Between refreshes, ShowPendingPreset and SetMidiActivity draw straight to
// the screen, but only once the first page has been displayed. A multi uses one picture per slot,
// while program mode shows the template of slot 1 in picture 2, so slot and picture numbers must
// be kept apart.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr Colour kRed = Palette::kRed;
constexpr uint32_t kCentred = 64;
constexpr int16_t kPopupY = 203;
constexpr int16_t kNameX = 195;
constexpr int16_t kNameY = 207;
constexpr Point kPicturePositions[CPresetBar::kSlotCount] = {{40, 207}, {67, 207}, {94, 207}, {121, 207}};
constexpr int16_t kPictureSize = 24;
// A 24-pixel picture plus a border of 2 on each side; PlaceSlotHighlight moves the frame by the
// same 2 pixels.
constexpr int16_t kHighlightSize = 28;
// The program mode's one picture is picture 2.
constexpr int32_t kProgramModePicture = 2;
constexpr Point kInputMark = {18, 212};
constexpr int16_t kMarkRadius = 2;

// Guards the methods that draw at once, so that nothing of the bar appears before the first page
// does.
bool FirstPageShown()
{
    return PageManager::GetInstance()->IsFirstDisplayDone();
}

bool ValuePopupShown()
{
    ValueDisplayerDialog* popup = ValueDisplayerDialog::GetInstance();
    return popup->IsVisible() && popup->IsShown();
}

const uint8_t* CurrentMultiInfo()
{
    return CPresetManager::GetCurrentMulti().mMultiInfo;
}

int32_t CurrentPresetNumber()
{
    // The relaxed load gives a whole value but no ordering with other data, so nothing about the
    // preset's contents may be concluded from it.
    return CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed);
}

}  // namespace

CPresetBar::CPresetBar() : mActivity{}
{
    // The dialog covers the whole screen, which makes the positions of its parts screen
    // coordinates, the same ones SetMidiActivity draws with.
    mBounds = Rect{0, 0, kScreenWidth, kScreenHeight};
    mBackground = new CRectangle(Rect{0, 0, 320, 30}, gHomeColor, gHomeColor, kDrawFill);
    AddGraphicAt(0, 204, mBackground);
    mModeLabel = new CLabel("MULTI", 40, 15, kBlack, kBlack, kLargeFontId, kCentred, 0);
    AddGraphicAt(0, 219, mModeLabel);
    mNumberBox = new CRectangle(Rect{0, 0, 170, 15}, kWhite, kWhite, kDrawFill | kDrawRounded);
    AddGraphicAt(147, 207, mNumberBox);
    mPresetChooser = new PresetChooserComponent(this, false);
    AddGraphicAt(149, 207, mPresetChooser);
    mNameLabel = new CLabel("untitled", 167, 15, kBlack, kWhite, kLargeFontId, 0, 0);
    AddGraphicAt(194, kNameY, mNameLabel);
    mSlotLine = new CLabel("", 165, 15, kWhite, kBlack, kSmallFontId, 0, 0);
    AddGraphicAt(152, 219, mSlotLine);
    const WidgetImage& startPicture = GetWidgetImage(kImageTemplateKalvex);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        mPictureImages[slot] = AsAlphaImage(startPicture);
        // The control holds the address of its mPictureImages entry, so ShowPicture can change the
        // picture by overwriting that entry. The array must therefore live as long as the
        // controls.
        mPictures[slot] = new CRawImageAlpha(&mPictureImages[slot]);
        AddGraphic(kPicturePositions[slot], mPictures[slot]);
    }
    mSlotHighlight = new CShadedRectangle(Rect{0, 0, kHighlightSize, kHighlightSize});
    AddGraphicAt(28, 203, mSlotHighlight);
    mCornerImages[0] = AsAlphaImage(GetWidgetImage(kImagePresetBarCornerLeft));
    mCornerImages[1] = AsAlphaImage(GetWidgetImage(kImagePresetBarCornerRight));
    AddGraphicAt(0, 229, new CRawImageAlpha(&mCornerImages[0]));
    AddGraphicAt(315, 229, new CRawImageAlpha(&mCornerImages[1]));
    ValueDisplayerDialog* popup = ValueDisplayerDialog::GetInstance();
    popup->SetPosition(Point{static_cast<int16_t>((kScreenWidth - popup->GetBounds().w) / 2), kPopupY});
    popup->Hide();
}

PresetChooserComponent* CPresetBar::GetPresetChooser()
{
    CPresetBar* bar = PageManager::GetInstance()->GetPresetBar();
    // The result is null while the page manager has no preset bar, so callers must test it.
    return bar != nullptr ? bar->mPresetChooser : nullptr;
}

void CPresetBar::Initialize()
{
    ValueDisplayerDialog::GetInstance()->Initialize();
}

void CPresetBar::ShowPicture(int32_t inPicture, int32_t inSlot)
{
    TemplateManager& templates = TemplateManager::GetInstance();
    // Layers count from 0 and slots from 1. The two arguments differ only in program mode, where
    // the call is ShowPicture(2, 1).
    Template* slotTemplate = templates.GetTemplate(templates.GetLayerTemplateId(static_cast<uint32_t>(inSlot - 1)));
    const WidgetImage* picture = slotTemplate != nullptr ? slotTemplate->GetPicture() : nullptr;
    CRawImageAlpha* shown = mPictures[inPicture - 1];
    // If the template or its picture is absent, the image already in place is kept and shown.
    if (picture != nullptr) {
        mPictureImages[inPicture - 1] = AsAlphaImage(*picture);
        const Point position = shown->GetPosition();
        // Pictures may differ in size, so width and height follow the new image while the top left
        // corner stays where it was.
        shown->SetBounds(Rect{position.x, position.y, static_cast<int16_t>(picture->width),
                              static_cast<int16_t>(picture->height)});
    }
    shown->Show();
}

void CPresetBar::SetName(const uint8_t* inField, size_t inFieldSize, Colour inColour)
{
    char name[kHeaderTextSize];
    CopyHeaderText(name, sizeof name, inField, inFieldSize);
    mNameLabel->mTextColour = inColour;
    mNameLabel->SetText(name);
}

void CPresetBar::ShowSlotLine(const uint8_t* inMultiInfo)
{
    const int32_t slot = CPresetManager::GetCurrentSlot();
    const int32_t program = CPresetManager::GetMultiSlotProgram(inMultiInfo, slot - 1);
    char name[kHeaderTextSize];
    CopyProgramName(name, sizeof name, program);
    char line[48];
    // Slot 2 with program 37 named Bass gives "Prog 2: 0037 - Bass". A line too long for the
    // buffer is cut by snprintf.
    std::snprintf(line, sizeof line, "Prog %d: %04d - %s", static_cast<int>(slot), static_cast<int>(program), name);
    mSlotLine->SetText(line);
}

void CPresetBar::Refresh()
{
    mNameLabel->SetPosition(Point{kNameX, kNameY});
    // Black also ends the red state left by ShowPendingPreset; the name gets the same treatment
    // through SetName below.
    mPresetChooser->SetNumber(CurrentPresetNumber(), kBlack);
    if (!CPresetManager::IsMultiMode()) {
        mModeLabel->SetText("PGM");
        // All four are hidden first, since pictures 1, 3 and 4 may still be showing from a multi.
        for (CRawImageAlpha* picture : mPictures)
            picture->Hide();
        // The template of slot 1, the one program mode plays.
        ShowPicture(kProgramModePicture, 1);
        const CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
        SetName(program != nullptr ? program->GetProgramInfo().mBytes + kProgramInfoName : nullptr,
                kProgramInfoNameSize, kBlack);
        mSlotLine->SetText("");
    } else {
        mModeLabel->SetText("MLT");
        const uint8_t* info = CurrentMultiInfo();
        for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
            if (CPresetManager::GetMultiSlotProgram(info, slot - 1) == -1)
                mPictures[slot - 1]->Hide();
            else
                ShowPicture(slot, slot);
        }
        SetName(info + kMultiInfoName, kMultiInfoNameSize, kBlack);
        ShowSlotLine(info);
    }
    PlaceSlotHighlight();
    // With the flags at 0, the next "on" for a mark passes the no-change test in SetMidiActivity
    // and is drawn again, even if the mark was on before.
    for (uint8_t& flag : mActivity)
        flag = 0;
}

void CPresetBar::PlaceSlotHighlight()
{
    // From here on the variable is a picture number. In multi mode it equals the current slot; in
    // program mode it stays at 2.
    int32_t slot = kProgramModePicture;
    if (CPresetManager::IsMultiMode()) {
        slot = CPresetManager::GetCurrentSlot();
        if (CPresetManager::GetMultiSlotProgram(CurrentMultiInfo(), slot - 1) == -1) {
            mSlotHighlight->Hide();
            return;
        }
    }
    if (slot < 1 || slot > kSlotCount) {
        mSlotHighlight->Hide();
        return;
    }
    // Picture 2 at (67, 207) puts the frame at (65, 205), 2 pixels out on each side.
    const Point picture = mPictures[slot - 1]->GetPosition();
    mSlotHighlight->SetPosition(Point{static_cast<int16_t>(picture.x - 2), static_cast<int16_t>(picture.y - 2)});
    mSlotHighlight->Show();
}

void CPresetBar::ShowPendingPreset(int32_t inPresetNumber)
{
    if (!FirstPageShown())
        return;
    // The box lies under both the number and the name, so it is drawn first to wipe the old text;
    // drawn later, it would cover the new one.
    mNumberBox->Draw();
    mPresetChooser->SetNumber(inPresetNumber, kRed);
    mPresetChooser->Draw();
    // Numbers below the start of the factory multis are looked up as programs, the rest as multis.
    // The two header kinds have their own name offsets, so the wrong branch would show other bytes
    // as the name.
    if (inPresetNumber < PresetManagerDef::GetFactoryMultiStart()) {
        const uint8_t* header = CPresetManager::GetProgramInfo(inPresetNumber);
        SetName(header != nullptr ? header + kProgramInfoName : nullptr, kProgramInfoNameSize, kRed);
    } else {
        const uint8_t* header = CPresetManager::GetMultiInfo(inPresetNumber);
        SetName(header != nullptr ? header + kMultiInfoName : nullptr, kMultiInfoNameSize, kRed);
    }
    mNameLabel->Draw();
}

CRawImageAlpha* CPresetBar::MarkedPicture(int32_t inSlot)
{
    // A slot without a program has no picture to mark, and SetMidiActivity then draws nothing.
    if (CPresetManager::GetMultiSlotProgram(CurrentMultiInfo(), inSlot - 1) == -1)
        return nullptr;
    // Slot 3 of a multi gives array entry 2; in program mode the result is entry 1, the one
    // picture shown there.
    return mPictures[(CPresetManager::IsMultiMode() ? inSlot : kProgramModePicture) - 1];
}

void CPresetBar::SetMidiActivity(int32_t inIndex, bool inOn)
{
    if (inIndex < 0 || inIndex >= kActivityMarks)
        return;
    const uint8_t on = inOn ? 1 : 0;
    // Repeated reports of the same state end here, so a mark is drawn only when it changes.
    if (mActivity[inIndex] == on || !FirstPageShown())
        return;
    // The marks would draw over the value popup.
    if (ValuePopupShown())
        return;
    // Stored only after every test has passed: a change turned away during the value popup is not
    // recorded, so a later call with the same state can still draw it.
    mActivity[inIndex] = on;
    CDrawState saved;
    if (inIndex == 0) {
        // Off paints the same disc in the menu colour, which erases it against the bar.
        CDisplay::SetBackgroundColour(inOn ? kRed : PageManager::GetInstance()->GetMenuColour(0));
        CDisplay::FillDisc(kInputMark, kMarkRadius);
        return;
    }
    CRawImageAlpha* picture = MarkedPicture(inIndex);
    if (picture == nullptr)
        return;
    // A slot's mark lies on top of its picture, so drawing the picture again removes it.
    if (!inOn) {
        picture->Draw();
        return;
    }
    const Rect bounds = picture->GetBounds();
    CDisplay::SetBackgroundColour(kRed);
    // The centre is 4 pixels in from the left and 5 up from the bottom: for a picture 24 high at
    // (40, 207) that is (44, 226).
    CDisplay::FillDisc(Point{static_cast<int16_t>(bounds.x + 4), static_cast<int16_t>(bounds.y + bounds.h - 5)},
                       kMarkRadius);
}

void CPresetBar::OnPresetEntryKey()
{
    // The digits being typed stay readable.
    if (ValuePopupShown())
        ValueDisplayerDialog::GetInstance()->Dismiss();
}

void CPresetBar::OnPresetChosen(int inNumber)
{
    // LoadPreset returns a preset number to compare with the typed one. If they differ, the
    // chooser still shows the typed digits and is set to the returned number.
    const int current = CPresetManager::LoadPreset(inNumber, true);
    if (current == inNumber)
        return;
    mPresetChooser->SetNumber(current, kBlack);
    if (FirstPageShown())
        mPresetChooser->Draw();
}

}  // namespace UC
