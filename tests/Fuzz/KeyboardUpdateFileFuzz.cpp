// The keyboard card's update file of any bytes, sent as the start-up sends it: the data messages
// carry the file whole and in order, each at most one line (a line feed ends it) and never empty,
// and the file is closed at the end.
#include <cstring>
#include <string>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/KbdCardMessage.h"
#include "HighLevel/KeyboardCardInterface.h"
#include "HighLevel/LinkSend.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

namespace {

// Keeps the payloads of the data messages sent to the card.
class CardRecorder : public LinkSender
{
public:
    int Send(int, const uint8_t* inData, int inLength, bool) override
    {
        FUZZ_CHECK(inLength >= kKbdMsgHeaderSize && inData[2] == inLength - kKbdMsgHeaderSize + 1);
        if (inData[1] == KBD_MSG_TYPE_UPD && inData[3] == KBD_MSG_TYPE_UPD_SUB_DATA) {
            const int payload = inLength - kKbdMsgHeaderSize;
            FUZZ_CHECK(payload > 0 && payload <= kKbdUpdateLineMax);
            const char* line = reinterpret_cast<const char*>(inData + kKbdMsgHeaderSize);
            // A line feed only ends a line.
            FUZZ_CHECK(std::memchr(line, '\n', static_cast<size_t>(payload - 1)) == nullptr);
            mSent.append(line, static_cast<size_t>(payload));
        }
        return 0;
    }
    int SendBlocking(int inLink, const uint8_t* inData, int inLength) override
    {
        return Send(inLink, inData, inLength, false);
    }
    std::string mSent;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    const std::string path = std::string(KeyboardCardInterface::kUpdateDirectory) + KeyboardCardInterface::kUpdateFileName;
    Fuzz::WriteRootFile(path.c_str(), inData, inSize);
    CGlobalSettings::mStartupLoadDone = 1;
    CGlobalSettings::mMachineType = 1;
    CardRecorder recorder;
    SetLinkSender(&recorder);
    KeyboardCardInterface::SendStartUpdate(true);
    size_t messages = 0;
    while (KeyboardCardInterface::SendUpdateData(true))
        FUZZ_CHECK(++messages <= inSize);
    KeyboardCardInterface::SendEndUpdate(true);
    FUZZ_CHECK(!KeyboardCardInterface::SendUpdateData(true));
    SetLinkSender(nullptr);
    FUZZ_CHECK(recorder.mSent == std::string(reinterpret_cast<const char*>(inData), inSize));
    return 0;
}
