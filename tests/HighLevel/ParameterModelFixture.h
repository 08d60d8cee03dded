// A fixture that builds the parameter managers over the four empty program slots on a chosen machine
// type and records what reaches the DSP link.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DspLinkSender.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "ProgramFixture.h"

// Records what the senders hand to the DSP link, from either thread.
class ParameterDspLog : public UC::DspLinkSender
{
public:
    // One message as it was handed over, with the route it took.
    struct Sent
    {
        std::vector<uint8_t> bytes;
        // True for a message given to IO_PrepareMessage, false for one posted through
        // UI_PostMessageToIO.
        bool fromIO;
        // Stays false on the IO route, whose call has no such argument.
        bool scheduled;
    };

    void IO_PrepareMessage(const uint8_t* inMessage, int32_t inLength) override
    {
        Record(inMessage, inLength, true, false);
    }
    int32_t UI_PostMessageToIO(const uint8_t* inMessage, int32_t inLength, bool inScheduled) override
    {
        Record(inMessage, inLength, false, inScheduled);
        return 0;
    }
    // Swaps the log out under the lock, so each message is handed out once and the next call gives
    // only what was sent since. A caller may drop the result just to empty the log.
    std::vector<Sent> Take()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<Sent> sent;
        sent.swap(mSent);
        return sent;
    }

private:
    // Copies the bytes, so the sender may reuse its buffer as soon as the call returns.
    void Record(const uint8_t* inMessage, int32_t inLength, bool inFromIO, bool inScheduled)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSent.push_back({std::vector<uint8_t>(inMessage, inMessage + inLength), inFromIO, inScheduled});
    }

    // Guards mSent, which both sender calls fill and Take empties.
    std::mutex mMutex;
    std::vector<Sent> mSent;
};

class ParameterModelFixture : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        UC::CGlobalSettings::mStartupLoadDone = 1;
        UC::CGlobalSettings::mLoadDone = 1;
        SetMachine(false);
        // The log is installed before Build, so that a message sent while the managers are built
        // is recorded too.
        UC::SetDspLinkSender(&mDsp);
        Build();
    }
    void TearDown() override
    {
        // The managers are cleared while the log and the programs still exist. The sender is then
        // detached, because mDsp goes with the fixture and the link must not keep a pointer to it.
        Manager()->ClearForNewRun();
        UC::SetDspLinkSender(nullptr);
        UC::CGlobalSettings::mMachineType = 0;
        ProgramFixture::TearDown();
    }

    static UC::UIParameterManager* Manager() { return UC::UIParameterManager::GetInstance(); }
    static void SetMachine(bool inKeyboard) { UC::CGlobalSettings::mMachineType = inKeyboard ? 1 : 0; }
    // Clears before it builds, so a test can call SetMachine and then Build again.
    static void Build()
    {
        Manager()->ClearForNewRun();
        UC::CProgramPreset* programs[UC::TOTAL_SLICE_NUMBER];
        // The array counts slots from 0 and GetProgram from 1: programs[0] is program 1.
        for (int32_t slot = 0; slot < UC::TOTAL_SLICE_NUMBER; ++slot)
            programs[slot] = UC::CPresetManager::GetProgram(slot + 1);
        Manager()->Init(programs);
    }
    static UC::UIParameter* Parameter(int32_t inTarget, int32_t inModule, int32_t inIndex)
    {
        return Manager()->GetUIParameter(inTarget, inModule, inIndex);
    }
    // The indexes of a module's parameters in creation order.
    static std::vector<int32_t> Indexes(int32_t inTarget, int32_t inModule)
    {
        // Stays empty when the module has no manager, so callers can loop over the result without
        // a check.
        std::vector<int32_t> indexes;
        UC::GlobalUIParameterManager* manager = Manager()->GetManager(inTarget, inModule);
        if (manager != nullptr)
            for (UC::UIParameter* parameter : manager->GetModuleParameters(inModule))
                indexes.push_back(parameter->GetParameterId());
        return indexes;
    }
    // Runs the call with the console captured and answers what it printed.
    template <typename Call>
    static std::string Console(Call inCall)
    {
        // Google Test allows one stdout capture at a time, so the call passed in must not use
        // Console itself.
        testing::internal::CaptureStdout();
        inCall();
        return testing::internal::GetCapturedStdout();
    }
    static bool Reported(const std::string& inConsole, const std::string& inText)
    {
        // The line break is part of the match: the text has to run to the end of the line, and the
        // mere beginning of a longer assertion does not count.
        return inConsole.find("ASSERT: " + inText + "\n") != std::string::npos;
    }

    ParameterDspLog mDsp;
};
