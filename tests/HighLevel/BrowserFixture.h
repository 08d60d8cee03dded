// The screen frame over a temporary root with the preset folders and header tables of chosen
// programs and multis: types, costs, projects, designers, empty presets and texts that fill their
// whole field.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetBrowser.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "LowLevel/CSimpleMenu.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/HeaderTables.h"
#include "tests/HighLevel/ScreenFrameFixture.h"

namespace UC {
namespace BrowserTest {

struct ProgramHeader
{
    const char* name;
    int8_t type;
    uint8_t cost;
    const char* project;
    const char* designer;
    uint32_t synthType;
};

class BrowserFixture : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        mSavedRoot = Platform::Root();
        char pattern[] = "/tmp/rzbrowse-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        mRoot = pattern;
        Platform::SetRoot(mRoot);
        for (const char* folder : {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis", "/mnt/Bin"})
            std::filesystem::create_directories(Platform::HostPath(folder));
        for (int32_t slot = 0; slot < 4; ++slot) {
            mSavedInfos[slot] = CPresetManager::GetProgram(slot + 1)->GetProgramInfo();
            mSavedNumbers[slot] = CPresetManager::GetProgram(slot + 1)->GetProgramNumber();
        }
        gFullAccess = 0;
        CGlobalSettings::SetSystemParameter(0, 7, 0);
        CGlobalSettings::SetOwnerName("Tester");
        EmptyTables();
        // The browsers live for the run: no filter an earlier test chose hides a preset.
        for (PageId browser : {5, 6})
            static_cast<CPresetBrowser*>(Pages()->GetPageDialog(browser))->ResetFilters();
        std::memset(&CPresetManager::GetCurrentMulti(), 0, sizeof(CurrentMultiRecord));
        for (int32_t slot = 0; slot < 4; ++slot)
            CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, slot, -1);
        CPresetManager::sCurrentMode = 0;
        CPresetManager::sCurrentSlot = 1;
        CPresetManager::sCurrentPresetNumber = 1;
        CPresetManager::sLoadInProgress = 0;
        CPresetManager::sPendingPresetNumber = -1;
    }

    void TearDown() override
    {
        gFullAccess = 0;
        CPresetManager::sLoadInProgress = 0;
        CPresetManager::sPendingPresetNumber = -1;
        EmptyTables();
        for (int32_t slot = 0; slot < 4; ++slot) {
            CPresetManager::GetProgram(slot + 1)->GetProgramInfo() = mSavedInfos[slot];
            CPresetManager::GetProgram(slot + 1)->SetProgramNumber(mSavedNumbers[slot]);
        }
        // The page manager lives for the run: the browser group shows PGRM again, MAIN is current.
        Pages()->SetSubPageForTab(5, 1);
        Pages()->SetPage(0);
        Platform::SetRoot(mSavedRoot);
        std::filesystem::remove_all(mRoot);
        ScreenFrameFixture::TearDown();
    }

    static void EmptyTables() { TestSupport::EmptyHeaderTables(); }

    // A field filled with the whole text, without a terminator when the text fills it.
    static void Field(uint8_t* ioField, size_t inSize, const char* inText)
    {
        std::memset(ioField, 0, inSize);
        std::memcpy(ioField, inText, strnlen(inText, inSize));
    }

    // A used program header.
    static uint8_t* Program(int32_t inNumber, const ProgramHeader& inHeader)
    {
        uint8_t* record = CPresetManager::GetProgramInfo(inNumber);
        Field(record + kProgramInfoName, kProgramInfoNameSize, inHeader.name);
        Field(record + kProgramInfoDesigner, kProgramInfoDesignerSize, inHeader.designer);
        Field(record + kProgramInfoProject, kProgramInfoProjectSize, inHeader.project);
        record[kProgramInfoType] = static_cast<uint8_t>(inHeader.type);
        record[kProgramInfoCost] = inHeader.cost;
        SetLE32(record + kProgramInfoSynthType, inHeader.synthType);
        SetLE32(record + kProgramInfoUID, 0x185BAFFEu);
        SetLE32(record + kProgramInfoUID + 4, static_cast<uint32_t>(inNumber));
        return record;
    }

    // A used multi header with the four slot program numbers as stored (0xFFFF none).
    static uint8_t* Multi(int32_t inNumber, const char* inName, const char* inProject, const uint16_t (&inSlots)[4])
    {
        uint8_t* record = CPresetManager::GetMultiInfo(inNumber);
        Field(record + kMultiInfoName, kMultiInfoNameSize, inName);
        Field(record + kMultiInfoProject, kMultiInfoProjectSize, inProject);
        Field(record + kMultiInfoDesigner, kMultiInfoDesignerSize, "Multi Maker");
        for (int32_t slot = 0; slot < 4; ++slot)
            SetLE16(record + kMultiInfoPrograms + 2 * slot, inSlots[slot]);
        SetLE32(record + kMultiInfoUID, 0x185BAFFEu);
        SetLE32(record + kMultiInfoUID + 4, static_cast<uint32_t>(inNumber));
        return record;
    }

    // The preset numbers a browser's list holds, top down.
    static std::vector<int32_t> ListedNumbers(CSimpleMenu* inList)
    {
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < inList->GetItemCount(); ++i)
            numbers.push_back(inList->GetItemValue(i));
        return numbers;
    }

    static bool FileExists(const char* inPath) { return std::filesystem::exists(Platform::HostPath(inPath)); }

    std::string mRoot;
    std::string mSavedRoot;
    ProgramInfo mSavedInfos[4];
    int32_t mSavedNumbers[4] = {};
};

}  // namespace BrowserTest
}  // namespace UC
