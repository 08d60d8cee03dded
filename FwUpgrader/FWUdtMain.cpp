// Entry of the power-up updater.
#include "FwUpgrader/FWUdtMain.h"

#include <cstdio>
#include <memory>

#include "FwUpgrader/FWUdtMicroCtlApp.h"
#include "LowLevel/CFPGAManager.h"
#include "LowLevel/CSynthException.h"

namespace UC {

namespace {

void SetImageNames()
{
    std::snprintf(gUiFpgaImageName, sizeof(gUiFpgaImageName), "%s", "FpgaUi.bin");
    std::snprintf(gAudioFpgaImageName, sizeof(gAudioFpgaImageName), "%s", "AudioGate.bin");
}

}  // namespace

int FWUdtMain(int inArgc, char** inArgv)
{
    (void)inArgc;
    (void)inArgv;
    // The image names are set before the application object exists, so they are in place for its
    // whole life.
    SetImageNames();
    std::printf("VERSION = %s\n", kUpdaterVersion);
    // The pointer is declared outside the try block so that the object outlives the handlers and
    // is destroyed by the reset below, before the exit message. If the constructor throws, the
    // pointer is still null and the reset does nothing.
    std::unique_ptr<FWUdtMicroCtlApp> app;
    try {
        app.reset(new FWUdtMicroCtlApp());
        app->Init(kUpdaterVersion);
        app->ThreadMain();
    } catch (const CSynthException& exception) {
        CSynthException::Display(exception);
    } catch (...) {
        std::printf("UNKNOWN EXCEPTION\n");
    }
    app.reset();
    std::printf("EXIT FROM PROGRAM\n");
    return 0;
}

}  // namespace UC
