// A DSP link that records what the senders hand it, for the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "HighLevel/DspLinkSender.h"

class DspMessageRecorder : public UC::DspLinkSender
{
public:
    struct Sent
    {
        std::vector<uint8_t> bytes;
        bool fromIO;
        bool scheduled;
    };

    void IO_PrepareMessage(const uint8_t* inMessage, int32_t inLength) override
    {
        mSent.push_back({std::vector<uint8_t>(inMessage, inMessage + inLength), true, false});
    }
    int32_t UI_PostMessageToIO(const uint8_t* inMessage, int32_t inLength, bool inScheduled) override
    {
        mSent.push_back({std::vector<uint8_t>(inMessage, inMessage + inLength), false, inScheduled});
        return mSent.size() - 1 == mRefusedPost ? -1 : mResult;
    }

    std::vector<Sent> mSent;
    int32_t mResult = 0;  // what each post answers
    size_t mRefusedPost = size_t(-1);  // the post that a full ring refuses
};
