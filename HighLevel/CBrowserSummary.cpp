// The browser info panels.
#include "HighLevel/CBrowserSummary.h"

#include <cstdio>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/PresetHeaderText.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/Font.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

// Builds two fixed-layout info panels, one for a program and one for a multi, and fills their
// value labels from raw header records. The base constructor draws the box and title, then each
// derived constructor adds its rows, which creates the labels in mValues that every later call
// relies on. ShowPreset only changes label texts, and RedrawFields puts them on the screen, so a
// caller runs them in that order. Rows are counted from 1 in the shared helpers but from 0 in
// mValues.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr uint32_t kCentred = 64;
constexpr uint32_t kFilled = 2;
constexpr int16_t kCaptionX = 5;
constexpr int16_t kFirstRowY = 20;
constexpr int16_t kRowPitch = 14;
constexpr int16_t kValueX = 45;
constexpr int16_t kValueWidth = 70;
constexpr int16_t kValueHeight = 15;

// The order here fixes the meaning of each mValues index in ShowPreset: "Id:" is mValues[0] and
// "Seq:" is mValues[8]. Moving a caption means moving its assignment there too.
const CBrowserSummary::Row kProgramRows[CProgramBrowserSummary::kRows] = {
    {"Id:", kLargeFontId}, {"Name:", kSmallFontId}, {"Designer:", kSmallFontId}, {"Synth:", kSmallFontId},
    {"Type:", kSmallFontId}, {"Project:", kSmallFontId}, {"CPU:", kSmallFontId}, {"Bank:", kSmallFontId},
    {"Seq:", kSmallFontId},
};
const CBrowserSummary::Row kMultiRows[CMultiBrowserSummary::kRows] = {
    {"Id:", kLargeFontId}, {"Name:", kLargeFontId}, {"Project:", kSmallFontId}, {"Designer:", kSmallFontId},
    {"Prog1:", kSmallFontId}, {"Prog2:", kSmallFontId}, {"Prog3:", kSmallFontId}, {"Prog4:", kSmallFontId},
};

void SetNumber(CLabel* ioLabel, int32_t inNumber)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(inNumber));
    ioLabel->SetText(text);
}

// The field goes in with its own size because the record holds fixed-width bytes; the local buffer
// gives SetText a text to read.
void SetField(CLabel* ioLabel, const uint8_t* inField, size_t inFieldSize)
{
    char text[kHeaderTextSize];
    CopyHeaderText(text, sizeof text, inField, inFieldSize);
    ioLabel->SetText(text);
}

}  // namespace

CBrowserSummary::CBrowserSummary(const char* inTitle, bool inEmbedded) : mEmbedded(inEmbedded ? 1 : 0)
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    const Colour box = inEmbedded ? gMultiColor : gPresetColor;
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, kWidth, kHeight}, kBlack, box, kDrawFrame | kDrawFill | kDrawRounded));
    AddGraphicAt(0, 5, new CLabel(inTitle, kWidth, 15, kBlack, box, kLargeFontId, kCentred, 0));
}

// Row positions come from the index: row 0 sits at y = 20 and row 8 at 20 + 14 * 8 = 132. The
// value column starts at 45 and is 70 wide, so it ends exactly at the panel width of 115.
void CBrowserSummary::AddRows(const Row* inRows, int32_t inCount, const char* inSample)
{
    // The clamp keeps the loops inside mValues, and mRowCount then bounds what GetValue may read.
    mRowCount = inCount < kMaxRows ? inCount : kMaxRows;
    inCount = mRowCount;
    const Colour box = mEmbedded ? gMultiColor : gPresetColor;
    for (int32_t row = 0; row < inCount; ++row)
        AddGraphicAt(kCaptionX, static_cast<int16_t>(kFirstRowY + kRowPitch * row),
                     new CLabel(inRows[row].caption, kValueX - kCaptionX, kValueHeight, kBlack, box,
                                inRows[row].captionFont, 0, 0));
    const Colour text = mEmbedded ? gMultiColorSoft : kWhite;
    for (int32_t row = 0; row < inCount; ++row) {
        mValues[row] = new CLabel(inSample, kValueWidth, kValueHeight, text, box, kSmallFontId, kFilled, 0);
        AddGraphicAt(kValueX, static_cast<int16_t>(kFirstRowY + kRowPitch * row), mValues[row]);
    }
}

// A hidden or inactive panel keeps its new texts and draws nothing, so they appear when it is next
// drawn. The row range is not checked and must lie within the rows that were added.
void CBrowserSummary::RedrawRows(int32_t inFirstRow, int32_t inLastRow)
{
    if (!IsVisible() || !IsActive())
        return;
    for (int32_t row = inFirstRow; row <= inLastRow; ++row)
        mValues[row - 1]->Draw();
}

void CBrowserSummary::ShowUnknown(int32_t inFirstRow, int32_t inLastRow)
{
    for (int32_t row = inFirstRow; row <= inLastRow; ++row)
        mValues[row - 1]->SetText("???");
}

const char* CBrowserSummary::GetValue(int32_t inRow) const
{
    // Rows outside 1 to mRowCount give an empty text instead of a null pointer.
    return (inRow >= 1 && inRow <= mRowCount) ? mValues[inRow - 1]->GetText() : "";
}

CProgramBrowserSummary::CProgramBrowserSummary(bool inEmbedded) : CBrowserSummary("Program INFO", inEmbedded)
{
    AddRows(kProgramRows, kRows, "---");
}

void CProgramBrowserSummary::ShowPreset(int32_t inNumber)
{
    const uint8_t* info = CPresetManager::GetProgramInfo(inNumber);
    // Without a header record only rows 2 to 9 change; the "Id:" value keeps its previous text.
    if (info == nullptr) {
        ShowUnknown(2, kRows);
        return;
    }
    SetNumber(mValues[0], inNumber);
    SetField(mValues[1], info + kProgramInfoName, kProgramInfoNameSize);
    SetField(mValues[2], info + kProgramInfoDesigner, kProgramInfoDesignerSize);
    mValues[3]->SetText(PresetManagerDef::GetSynthTypeName(GetLE32(info + kProgramInfoSynthType)));
    mValues[4]->SetText(PresetManagerDef::GetProgramTypeName(static_cast<int8_t>(info[kProgramInfoType])));
    SetField(mValues[5], info + kProgramInfoProject, kProgramInfoProjectSize);
    SetNumber(mValues[6], info[kProgramInfoCost]);
    // Both ends of the factory range are inclusive; every other number counts as a user program.
    const bool factory =
        inNumber >= PresetManagerDef::GetFactoryProgramStart() && inNumber <= PresetManagerDef::GetFactoryProgramEnd();
    mValues[7]->SetText(factory ? "FACTORY" : "USER");
    if (info[kProgramInfoSequencerOn] == 0) {
        mValues[8]->SetText("None");
    } else {
        char text[8];
        // The bank becomes a letter and the pattern is shown from 1: bank 2 with pattern 4 reads
        // "C05".
        std::snprintf(text, sizeof text, "%c%02i", 'A' + static_cast<int8_t>(info[kProgramInfoBank]),
                      static_cast<int8_t>(info[kProgramInfoPattern]) + 1);
        mValues[8]->SetText(text);
    }
}

void CProgramBrowserSummary::RedrawFields()
{
    RedrawRows(2, kRows);
}

CMultiBrowserSummary::CMultiBrowserSummary(bool inEmbedded) : CBrowserSummary("Multi INFO", inEmbedded)
{
    AddRows(kMultiRows, kRows, "");
}

void CMultiBrowserSummary::ShowPreset(int32_t inNumber)
{
    // -1 stands for an empty list and is handled before the header lookup, where a missing record
    // is reported as an assertion.
    if (inNumber == -1) {
        ShowUnknown(3, kRows);
        return;
    }
    const uint8_t* info = CPresetManager::GetMultiInfo(inNumber);
    if (!UC_ASSERT_TEXT(info != nullptr, "multi_info != NULL"))
        return;
    SetNumber(mValues[0], inNumber);
    SetField(mValues[1], info + kMultiInfoName, kMultiInfoNameSize);
    SetField(mValues[2], info + kMultiInfoProject, kMultiInfoProjectSize);
    SetField(mValues[3], info + kMultiInfoDesigner, kMultiInfoDesignerSize);
    // The multi's record refers to its programs by slot, so each name is looked up separately.
    // Slots 0 to 3 fill mValues[4] to mValues[7], the "Prog1:" to "Prog4:" rows.
    for (int32_t slot = 0; slot < 4; ++slot) {
        char name[kHeaderTextSize];
        CopyProgramName(name, sizeof name, CPresetManager::GetMultiSlotProgram(info, slot));
        mValues[4 + slot]->SetText(name);
    }
}

void CMultiBrowserSummary::RedrawFields()
{
    RedrawRows(3, kRows);
}

}  // namespace UC
