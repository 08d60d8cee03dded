// The sequencer pages on the connection page fixture: a temporary root with bank files of default
// patterns, the pattern library read anew, the four slots' programs and parameters set up, and each
// slot's sequencer on its working pattern, in pattern mode and locked.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Board/Sim/DataPartition.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/ConnectionPageFixture.h"

namespace UC {
namespace ConnectionPageTest {

class SequencerPageFixture : public ConnectionPageFixture
{
protected:
    // inRootPattern: the mkdtemp pattern of the root, "/tmp/rz-...-XXXXXX".
    void SetUpSequencerPages(const char* inRootPattern)
    {
        ConnectionPageFixture::SetUp();
        std::string root = inRootPattern;
        ASSERT_NE(mkdtemp(&root[0]), nullptr);
        mRoot = root;
        mPreviousRoot = Platform::Root();
        Platform::SetRoot(mRoot);
        Board::DataPartition::WriteMissingBankFiles();
        SequenceManager::DeleteInstance();
        SetThreadAssertionsEnabled(false);
        for (int32_t slot = 2; slot <= 4; ++slot)
            CPresetManager::GetProgram(slot)->LoadProgramFile(nullptr, 0, false, false);
        for (int32_t slot = 1; slot <= 4; ++slot) {
            Manager()->InitSlotParameters(slot);
            Manager()->InitSlotRanges(slot - 1);
        }
        for (int slot = 0; slot < SequencerMgr::kSlotCount; ++slot) {
            SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(slot);
            sequencer->AttachProgramData();
            sequencer->ResetWorkingPattern();
            sequencer->ResetAfterLoad();
            sequencer->SetPatternMode(true);
            sequencer->SetLocked(true);
        }
    }
    // The end every test shares: the slots' programs empty again, the library and the root gone.
    void TearDownSequencerPages()
    {
        for (int32_t slot = 2; slot <= 4; ++slot)
            CPresetManager::GetProgram(slot)->ResetProgram(false);
        // The thread checks are off as the process starts them.
        SetThreadAssertionsEnabled(false);
        SequenceManager::DeleteInstance();
        Platform::SetRoot(mPreviousRoot);
        std::filesystem::remove_all(mRoot);
        ConnectionPageFixture::TearDown();
    }

    std::string mRoot;
    std::string mPreviousRoot;
};

}  // namespace ConnectionPageTest
}  // namespace UC
