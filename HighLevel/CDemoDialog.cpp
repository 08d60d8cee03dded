// The DEMO page: a list of the demo player's songs and a panel of what the selected one plays on.
#include "HighLevel/CDemoDialog.h"

#include <cstdio>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/DemoPlayer.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/PresetHeaderText.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CSongsMenu.h"
#include "LowLevel/Font.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Lists the demo songs and lets the user start and stop them, beside a panel that describes the
// selected one. Initialize fills the menu with each song's index as its item value; choices in the
// menu arrive in OnMenuEvent, other requests in OnPageEvent, and from there they lead to Play or
// Stop. DemoPlayer is asked whether music is running, while mPageSong remembers which song this
// page started and is -1 after Stop. The menu pointer is static, so the code assumes a single page
// object.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kWhite = Palette::kWhite;
constexpr int32_t kMenuId = 1;
constexpr int32_t kMenuCapacity = 10;
constexpr int32_t kMenuRows = 7;
constexpr int32_t kMenuWidth = 185;
constexpr uint32_t kMenuPlanFlags = 8;
constexpr int8_t kMenuGraphic = 0;
// Update casts this to int8_t, where 255 becomes -1, a value that matches no song index.
constexpr uint8_t kNoPlayingMark = 255;
constexpr int32_t kCodeSongPlaying = 0;
constexpr int32_t kCodeToggle = 1;
constexpr int16_t kCaptionX = 205;
constexpr int16_t kValueX = 245;
constexpr int16_t kFirstRowY = 30;
constexpr int16_t kRowPitch = 14;
constexpr const char* kCaptions[CDemoDialog::kValueCount] = {"Name:",  "Style:", "Multi:", "Id:",
                                                             "Prog1:", "Prog2:", "Prog3:", "Prog4:"};
// Indexes into mValues, in the same order as kCaptions, so the two must change together. Program
// slot n lands in row 4 + n, which puts slot 3 in the last row, 7.
enum ValueRow { kNameRow, kStyleRow, kMultiRow, kIdRow, kFirstProgramRow };

}  // namespace

CSongsMenu* CDemoDialog::sSongsMenu = nullptr;

CDemoDialog::CDemoDialog()
{
    mBounds = Rect{0, 0, kScreenWidth, kScreenHeight};
    AddGraphicAt(5, 8, new CLabel("Demos", 40, 10, kBlack, kWhite, kLargeFontId, 0, 0));
    sSongsMenu = new CSongsMenu(kMenuId, kMenuCapacity, kBlack, kWhite, gPresetColor, kLargeFontId, kMenuRows, kMenuWidth);
    sSongsMenu->mShowNumbers = 0;
    sSongsMenu->SetListener(this);
    AddGraphicAt(5, 25, sSongsMenu);
    AddGraphicAt(200, 5, new CRectangle(Rect{0, 0, 115, 170}, kBlack, kWhite, kDrawFrame));
    AddGraphicAt(200, 10, new CLabel("Song INFO", 40, 10, kBlack, kWhite, kLargeFontId, 0, 0));
    for (int32_t row = 0; row < kValueCount; ++row) {
        const int16_t y = static_cast<int16_t>(kFirstRowY + kRowPitch * row);
        AddGraphicAt(kCaptionX, y, new CLabel(kCaptions[row], 40, 10, kBlack, kWhite, kSmallFontId, 0, 0));
        mValues[row] = new CLabel("", 65, 12, kBlack, kWhite, kSmallFontId, 0, 0);
        AddGraphicAt(kValueX, y, mValues[row]);
    }
    InitNavigation(1, 0);
    // All four directions lead back to the menu, the one navigable graphic here, so the focus has
    // nowhere else to go.
    SetNavigation(kMenuGraphic, sSongsMenu, NavigationRow{kMenuGraphic, kMenuGraphic, kMenuGraphic, kMenuGraphic});
}

void CDemoDialog::Initialize()
{
    sSongsMenu->OpenPage(kMenuPlanFlags);
    for (int32_t index = 0; index < DemoPlayer::kSongCount; ++index)
        sSongsMenu->AddValueItemCopy(DemoPlayer::GetSong(index)->mTitle, static_cast<int16_t>(index));
}

void CDemoDialog::Activate()
{
    CDialog::Activate();
    SetFocus(kMenuGraphic, false);
    SelectGraphic(kMenuGraphic);
    sSongsMenu->OpenPage(kMenuPlanFlags);
}

void CDemoDialog::Update()
{
    DemoPlayer* player = DemoPlayer::GetInstance();
    sSongsMenu->mPlayingSong =
        static_cast<int8_t>(player->IsPlaying() ? player->GetSelectedSong() : kNoPlayingMark);
    ShowInfo(sSongsMenu->GetSelectedIndex());
}

void CDemoDialog::OnPageEvent(int32_t inCode, int32_t inA, int32_t inB)
{
    (void)inB;
    if (inCode == kCodeSongPlaying) {
        sSongsMenu->mPlayingSong = static_cast<int8_t>(inA);
        Draw();
    } else if (inCode == kCodeToggle) {
        // This path asks only whether the player is running, so it stops whatever song is playing,
        // even one that this page did not start.
        if (DemoPlayer::GetInstance()->IsPlaying())
            Stop();
        else
            Play(sSongsMenu->GetSelectedValue());
    }
}

void CDemoDialog::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    switch (inEvent) {
    case kMenuMovedUp:
    case kMenuMovedDown:
        DrawFocusedGraphic();
        ShowInfo(inItemIndex);
        break;
    case kMenuChosen:
        sSongsMenu->UncheckItem(inItemIndex);
        Toggle(inItemIndex, false);
        break;
    case kMenuClosed:
        Toggle(inItemIndex, true);
        break;
    default:
        break;
    }
}

void CDemoDialog::Toggle(int32_t inIndex, bool inClosing)
{
    const bool playing = DemoPlayer::GetInstance()->IsPlaying();
    if (inClosing) {
        // Closing stops the music only when the item is the song this page started; an mPageSong
        // of -1 matches no item.
        if (mPageSong == inIndex)
            Stop();
        return;
    }
    if (playing) {
        // Compared before Stop, which resets mPageSong to -1. With song 2 playing, choosing 2 just
        // stops it, while choosing 5 stops 2 and starts 5.
        const bool same = mPageSong == inIndex;
        Stop();
        if (same)
            return;
    }
    Play(inIndex);
}

void CDemoDialog::Play(int32_t inIndex)
{
    DemoPlayer* player = DemoPlayer::GetInstance();
    // A song the player refuses leaves mPageSong and the playing mark as they were.
    if (!player->SelectSong(inIndex))
        return;
    player->Start();
    mPageSong = static_cast<int8_t>(inIndex);
    sSongsMenu->mPlayingSong = static_cast<int8_t>(inIndex);
    sSongsMenu->Draw();
    DrawFocusedGraphic();
}

void CDemoDialog::Stop()
{
    DemoPlayer::GetInstance()->Stop(true);
    mPageSong = -1;
}

void CDemoDialog::ShowInfo(int32_t inIndex)
{
    const DemoSong* song = DemoPlayer::GetSong(inIndex);
    // An index without a song leaves the panel showing what it had.
    if (song == nullptr)
        return;
    mValues[kNameRow]->SetText(song->mTitle);
    mValues[kStyleRow]->SetText(song->mStyle);
    const uint8_t* info = CPresetManager::GetMultiInfo(song->GetMulti());
    UC_ASSERT_TEXT(info != nullptr, "multi_info != NULL");
    char text[kHeaderTextSize];
    if (info != nullptr) {
        CopyHeaderText(text, sizeof text, info + kMultiInfoName, kMultiInfoNameSize);
        mValues[kMultiRow]->SetText(text);
    }
    std::snprintf(text, sizeof text, "%d", song->GetMulti());
    mValues[kIdRow]->SetText(text);
    for (int32_t slot = 0; slot < 4; ++slot) {
        // Without a multi record each slot gets -1 and so shows a dash, the same as a slot whose
        // program is -1.
        const int32_t program = info != nullptr ? CPresetManager::GetMultiSlotProgram(info, slot) : -1;
        if (program == -1)
            std::snprintf(text, sizeof text, "-");
        else
            CopyProgramName(text, sizeof text, program);
        mValues[kFirstProgramRow + slot]->SetText(text);
    }
    for (CLabel* value : mValues)
        value->Draw();
}

}  // namespace UC
