// The inputs and outputs of an IO cycle at full load, shared by its test and its benchmark: every
// input area full of messages, every output link given exactly its per-cycle cap.
#pragma once

#include <cstdint>
#include <vector>

#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "SharedSources/CommandCode.h"
#include "tests/Support/ScriptedIODriver.h"

namespace UC {
namespace TestSupport {

// A full input area of one message repeated (the last copy cut where the area ends).
inline std::vector<uint8_t> FullInputArea(const std::vector<uint8_t>& inMessage)
{
    std::vector<uint8_t> area;
    while (area.size() < size_t(kIODriverAreaSize))
        area.push_back(inMessage[area.size() % inMessage.size()]);
    return area;
}

// Note-ons on the USB link, control words on the panel link, module feedback from the DSPs (or
// inDsp, a full area of other DSP messages), key messages from the keyboard card.
inline void QueueFullInputs(ScriptedIODriver& ioDriver, const std::vector<uint8_t>* inDsp = nullptr)
{
    static const std::vector<uint8_t> kUsb = FullInputArea({0x90, 0x3C, 0x40});
    static const std::vector<uint8_t> kPanel = FullInputArea({0xA5, 0x05, 0x0A, 0xBC});
    static const std::vector<uint8_t> kDsp = FullInputArea({CommandCode_MODULE_FEEDBACK, 3, 0x10, 0x20});
    static const std::vector<uint8_t> kKbd = FullInputArea({0x23, 0x90, 0x3C, 0x40});
    ioDriver.QueueInput(IODRIVER_USB_LINK, kUsb);
    ioDriver.QueueInput(IODRIVER_UIHW_LINK, kPanel);
    ioDriver.QueueInput(IODRIVER_DSP_LINK, inDsp != nullptr ? *inDsp : kDsp);
    ioDriver.QueueInput(IODRIVER_KBD_LINK, kKbd);
}

// A full DSP area of the sequencer's play positions for slot inSlot: steps 0 to 15 over and over.
inline std::vector<uint8_t> FullPlayPositionArea(uint8_t inSlot)
{
    constexpr uint8_t kPlayPositionFeedback = 1;
    std::vector<uint8_t> positions;
    for (uint8_t step = 0; step < 16; ++step)
        positions.insert(positions.end(), {CommandCode_MODULE_FEEDBACK, kPlayPositionFeedback, step, inSlot});
    return FullInputArea(positions);
}

// Exactly the cap of every link: USB 4 x 128, panel 55 x 2, DSP 128 + 127 framed, keyboard 6 x 16
// framed. The rings are empty again after the cycle.
inline void PostCappedOutputs(LowLevelIOMgr& ioManager)
{
    static const std::vector<uint8_t> kUsb(128, 0x41);
    static const std::vector<uint8_t> kPanel(2, 0x42);
    static const std::vector<uint8_t> kDspFirst(126, 0x43);
    static const std::vector<uint8_t> kDspSecond(125, 0x44);
    static const std::vector<uint8_t> kKbd(14, 0x45);
    auto post = [&ioManager](int inLink, const std::vector<uint8_t>& inData) {
        ioManager.UI_PostMessageToIO(inLink, 0, inData.data(), static_cast<int>(inData.size()));
    };
    for (int i = 0; i < 4; ++i)
        post(IODRIVER_USB_LINK, kUsb);
    for (int i = 0; i < 55; ++i)
        post(IODRIVER_UIHW_LINK, kPanel);
    post(IODRIVER_DSP_LINK, kDspFirst);
    post(IODRIVER_DSP_LINK, kDspSecond);
    for (int i = 0; i < 6; ++i)
        post(IODRIVER_KBD_LINK, kKbd);
}

}  // namespace TestSupport
}  // namespace UC
