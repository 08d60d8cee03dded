// Entry of the main program.
#include "RackZantrel_specific/RackZantrelMain.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "HighLevel/CMicroCtlApp.h"
#include "LowLevel/CFPGAManager.h"
#include "LowLevel/CSynthException.h"

namespace UC {

namespace {

constexpr size_t kMaxKeyLength = 59;
constexpr size_t kMaxValueLength = 52;
constexpr const char* kImageSuffix = ".bin";

// "_" and the value behind the name, unless the name with ".bin" would no longer fit.
void AppendValue(char* ioName, const char* inValue)
{
    if (std::strlen(ioName) + 1 + std::strlen(inValue) + std::strlen(kImageSuffix) >= kFpgaImageNameSize) {
        std::printf("FPGA IMAGE NAME TOO LONG: %s_%s\n", ioName, inValue);
        return;
    }
    std::strcat(ioName, "_");
    std::strcat(ioName, inValue);
}

}  // namespace

void BuildFpgaImageNames(int inArgc, char** inArgv)
{
    std::strcpy(gUiFpgaImageName, "FpgaUi");
    std::strcpy(gAudioFpgaImageName, "AudioGate");
    for (int i = 1; i < inArgc; ++i) {
        const char* argument = inArgv[i];
        const char* equals = std::strchr(argument, '=');
        const size_t keyLength = equals ? static_cast<size_t>(equals - argument) : std::strlen(argument);
        char key[kMaxKeyLength + 1] = {};
        char value[kMaxValueLength + 1] = {};
        std::strncpy(key, argument, keyLength < kMaxKeyLength ? keyLength : kMaxKeyLength);
        if (equals)
            std::strncpy(value, equals + 1, kMaxValueLength);
        if (std::strcmp(key, "fpgaui") == 0)
            AppendValue(gUiFpgaImageName, value);
        else if (std::strcmp(key, "fpgaau") == 0)
            AppendValue(gAudioFpgaImageName, value);
        else
            std::printf("INVALID ARGUMENT\n");
    }
    std::strcat(gUiFpgaImageName, kImageSuffix);
    std::strcat(gAudioFpgaImageName, kImageSuffix);
}

int RackZantrelMain(int inArgc, char** inArgv)
{
    BuildFpgaImageNames(inArgc, inArgv);
    std::printf("USING %s\n", gUiFpgaImageName);
    std::printf("USING %s\n", gAudioFpgaImageName);
    std::printf("VERSION = %s\n", kRackZantrelVersion);
    std::unique_ptr<CMicroCtlApp> app;
    try {
        app.reset(new CMicroCtlApp());
        app->Init(kRackZantrelVersion);
        app->Run();
    } catch (const CSynthException& exception) {
        CSynthException::Display(exception);
    } catch (...) {
        std::printf("UNKNOWN EXCEPTION\n");
    }
    // The threads still run and own what the object built: it stays for the rest of the process.
    app.release();
    std::printf("EXIT FROM PROGRAM\n");
    std::fflush(stdout);
    // A start that an exception ended (a missing or failing FPGA image) ends as every other end
    // of the program does: the screen and the console tell what failed.
    return 0;
}

}  // namespace UC
