// The main program's side of the keyboard card: the configuration messages (curves, calibration,
// raw controller requests), the card's firmware update from /mnt/Bin/KeyboardUserBin.hex, the
// card's replies, and the one listener of key-timing reports. Nothing happens on the desktop model.
#pragma once

#include <cstdint>

#include "LowLevel/IOToUIEvent.h"

namespace UC {

class KeyboardCardListener
{
public:
    virtual ~KeyboardCardListener() = default;
    // UI thread: a card message that went on to the UI thread (type, subtype, data in the payload).
    virtual void OnKeyboardCardValues(const IOToUIEvent& inEvent) = 0;
};

class KeyboardCardInterface
{
public:
    static constexpr const char* kUpdateDirectory = "/mnt/Bin/";
    static constexpr const char* kUpdateFileName = "KeyboardUserBin.hex";
    static constexpr int kKeyTimeCount = 65536;

    // Each sender takes whether it runs on the IO thread and returns the I/O manager's result.
    static int SendVelocitySettings(const uint8_t inRecord[30], bool inFromIOThread);
    static int SendAftertouchSettings(const uint8_t inRecord[22], bool inFromIOThread);
    static int SendCalibrationData(const uint8_t inRecord[48], bool inFromIOThread);
    static int SendRawControllerValueRequest(bool inFromIOThread);
    static int SendJumpToUser(bool inFromIOThread);
    // Sends the start message, then opens the firmware file.
    static int SendStartUpdate(bool inFromIOThread);
    // The next line of the firmware file as one message; false at the end of the file.
    static bool SendUpdateData(bool inFromIOThread);
    // Sends the end message, then closes the firmware file.
    static int SendEndUpdate(bool inFromIOThread);

    static bool IsUpdateFilePresent();
    static void RemoveUpdateFile();
    // True when an ACK or NACK is pending (and takes it); *outIsAck becomes true for an ACK.
    static bool GetUpdateAck(bool* outIsAck);
    // The last raw controller reply (pitch wheel, modulation wheel, ribbon, 16-bit little-endian),
    // once per reply; false when none arrived since the last call.
    static bool GetRawControllerValues(uint8_t outValues[6]);

    // IO thread: a card message that is not a key event; whether it goes on to the UI thread.
    static bool ProcessKeyboardMessage(IOToUIEvent& ioEvent);
    // UI thread.
    static void NotifyListener(const IOToUIEvent& inEvent);
    static void RegisterListener(KeyboardCardListener* inListener);
    static void UnregisterListener(KeyboardCardListener* inListener);

    // The key-time histogram of the debug page's velocity statistics.
    static uint32_t GetKeyTimeCount(uint16_t inKeyTime);
    static void ClearKeyTimeCounts();
};

}  // namespace UC
