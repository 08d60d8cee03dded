// The pages of the program structure under test: the screen frame with its pages, a temporary root,
// the DSP link recorded, the thread checks off, "Auto Connect" off and the four slots emptied.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/SynthDiagram.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/DiagramPrograms.h"
#include "tests/HighLevel/DspMessageRecorder.h"
#include "tests/HighLevel/ScreenFrameFixture.h"

namespace UC {
namespace FrameTest {

class DiagramFixture : public ScreenFrameFixture
{
protected:
    static constexpr int kAutoConnectIndex = 8;

    void SetUp() override
    {
        char root[] = "/tmp/rz-diagram-XXXXXX";
        ASSERT_NE(mkdtemp(root), nullptr);
        mRoot = root;
        Platform::SetRoot(mRoot);
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Programs");
        ScreenFrameFixture::SetUp();
        SetThreadAssertionsEnabled(false);
        SetDspLinkSender(&mLink);
        mAutoConnect = CGlobalSettings::GetSystemParameter(0, kAutoConnectIndex);
        CGlobalSettings::SetSystemParameter(0, kAutoConnectIndex, 0);
        CGlobalSettings::SetOwnerName("Test");
        for (int32_t slot = 1; slot <= 4; ++slot) {
            Program(slot).ResetProgram(false);
            Program(slot).RecountVoiceModules();
        }
        CPresetManager::sCurrentSlot = 1;
        Diagram().SetCursor(0, 0);
    }
    void TearDown() override
    {
        for (int32_t slot = 1; slot <= 4; ++slot) {
            Program(slot).ResetProgram(false);
            Program(slot).RecountVoiceModules();
        }
        Diagram().SetCursor(0, 0);
        CGlobalSettings::SetSystemParameter(0, kAutoConnectIndex, mAutoConnect);
        SetDspLinkSender(nullptr);
        ScreenFrameFixture::TearDown();
        std::error_code error;
        std::filesystem::remove_all(mRoot, error);
    }

    static CProgramPreset& Program(int32_t inSlot) { return *CPresetManager::GetProgram(inSlot); }
    static SynthDiagram& Diagram() { return SynthDiagram::GetInstance(); }

    // Builds a voice in slot 1 and the diagram from it.
    void Load(const DiagramPrograms::Voice& inVoice)
    {
        DiagramPrograms::Build(Program(1), inVoice);
        UIParameterManager::GetInstance()->InitSlotParameters(1);
        Diagram().BuildFromProgram();
        mLink.mSent.clear();
    }

    // The module of each used cell: -1 for an empty one.
    int32_t CellModule(int32_t inRow, int32_t inColumn)
    {
        const SynthDiagramCell& cell = Diagram().GetCell(inRow, inColumn);
        return cell.mUsed ? cell.mModule : -1;
    }

    std::vector<std::vector<uint8_t>> Sent() const
    {
        std::vector<std::vector<uint8_t>> sent;
        for (const DspMessageRecorder::Sent& message : mLink.mSent)
            sent.push_back(message.bytes);
        return sent;
    }

    std::string mRoot;
    DspMessageRecorder mLink;
    int16_t mAutoConnect = 0;
};

}  // namespace FrameTest
}  // namespace UC
