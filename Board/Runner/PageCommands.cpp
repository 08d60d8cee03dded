// The runner's page commands: calls posted to the main program's UI thread.
#include "Board/Runner/PageCommands.h"

#include <cxxabi.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Board/Runner/ScriptRunner.h"
#include "HighLevel/CKalvexConnectionDialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/HeartBeatListener.h"
#include "LowLevel/NaviguableGraphic.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/UIHeartBeatManager.h"

namespace UC {
namespace Board {
namespace {

using Args = CScriptRunner::Arguments;

// The calls waiting for the UI thread; run at its heart beat, in the order they were posted.
class CUiThreadCalls : public UIHeartBeatListener
{
public:
    static CUiThreadCalls& Get()
    {
        // Created at the first call, which C++ makes safe between threads, and never deleted, so
        // no destructor at exit can pull it away from a heart beat still running.
        static CUiThreadCalls* sCalls = new CUiThreadCalls();
        return *sCalls;
    }
    void Register()
    {
        UIHeartBeatManager::GetInstance()->AddListener(this);
        // Set after the listener is added: the release here pairs with the acquire in
        // IsRegistered(), so a thread that reads true also sees the registration done.
        mRegistered.store(true, std::memory_order_release);
    }
    bool IsRegistered() const { return mRegistered.load(std::memory_order_acquire); }
    // Only queues the call and returns; it has not run yet when the command's handler ends.
    // Whatever it captures must therefore outlive the handler.
    void Post(std::function<void()> inCall)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mCalls.push_back(std::move(inCall));
    }
    void OnUIHeartBeat() override
    {
        // The list is taken out under the lock and run after it is released. A call may thus post
        // another without deadlocking on the mutex; the new one waits for the next heart beat.
        // Posting threads are not held up by a slow call either.
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            calls.swap(mCalls);
        }
        for (const std::function<void()>& call : calls)
            call();
    }

private:
    // Guards mCalls only; mRegistered is atomic and is read without it.
    std::mutex mMutex;
    std::vector<std::function<void()>> mCalls;
    std::atomic<bool> mRegistered{false};
};

// The page the commands open, built on the UI thread at its first use and kept for the run.
CKalvexConnectionDialog* ConnectionPage()
{
    // Has no lock of its own: it is reached only from a posted call, so only the UI thread touches
    // the page.
    static CKalvexConnectionDialog* sPage = nullptr;
    if (sPage == nullptr) {
        sPage = new CKalvexConnectionDialog();
        // Centred in the page area, as a module container centres a page alone.
        sPage->SetPosition(Point{static_cast<int16_t>((kScreenWidth - CKalvexConnectionDialog::kWidth) / 2),
                                 static_cast<int16_t>(18 + (186 - CKalvexConnectionDialog::kHeight) / 2)});
    }
    return sPage;
}

bool Number(CScriptRunner& ioRunner, const std::string& inCommand, const std::string& inText, long long inMin,
            long long inMax, long long* outValue)
{
    // A number out of range is already in *outValue when this fails, so callers must give up on
    // false.
    if (ParseNumber(inText, outValue) && *outValue >= inMin && *outValue <= inMax)
        return true;
    ioRunner.Print(inCommand + ": a number " + std::to_string(inMin) + ".." + std::to_string(inMax) + ", not '" +
                   inText + "'");
    return false;
}

// The guard each page command takes before it posts: without a registered listener the call would
// sit in the queue and the script would get no answer. Nothing here clears the registration again.
bool ProgramRuns(CScriptRunner& ioRunner, const std::string& inCommand)
{
    if (CUiThreadCalls::Get().IsRegistered())
        return true;
    ioRunner.Print(inCommand + ": no rackzantrel runs");
    return false;
}

void AddModule(CScriptRunner& ioRunner, const Args& inArgs)
{
    long long module = 0;
    long long type = 0;
    if (inArgs[0] != "add") {
        ioRunner.Print("module: add ID TYPE");
        return;
    }
    // The tests stop at the first failure, so one wrong command prints one line.
    if (!ProgramRuns(ioRunner, "module") || !Number(ioRunner, "module", inArgs[1], 0, 51, &module) ||
        !Number(ioRunner, "module", inArgs[2], 0, 7, &type))
        return;
    CScriptRunner* runner = &ioRunner;
    // The lambda copies module and type because this function has returned by the time it runs.
    // The runner is held by pointer and must still exist then.
    CUiThreadCalls::Get().Post([runner, module, type] {
        // Read inside the call, so it is the slot current at the heart beat and not the one at the
        // time of the command.
        const int32_t slot = CPresetManager::GetCurrentSlot();
        CProgramPreset* program = CPresetManager::GetProgram(slot);
        if (program == nullptr || program->IsModulePresent(static_cast<int32_t>(module))) {
            runner->Print("module add: module " + std::to_string(module) + " is there already");
            return;
        }
        // Any result but 0 is a refusal; the parameters are then left alone.
        if (program->AddModule(static_cast<int32_t>(module), static_cast<int16_t>(type), -1, -1) != 0) {
            runner->Print("module add: module " + std::to_string(module) + " refused");
            return;
        }
        // Done once the module is in the program. This call gets slot - 1, so slot 1 goes in as 0,
        // while GetProgram() takes the slot as it is.
        UIParameterManager::GetInstance()->ReinitModuleAndMacros(slot - 1, static_cast<int32_t>(module));
        runner->Print("module add: module " + std::to_string(module) + " type " + std::to_string(type) +
                      " in slot " + std::to_string(slot));
    });
}

// A write on the UI thread into a page that allows no access: a real segmentation fault, which the
// program's own handler takes (no null pointer, which a sanitizer would stop at first).
void Segfault(CScriptRunner& ioRunner)
{
    if (!ProgramRuns(ioRunner, "segfault"))
        return;
    CUiThreadCalls::Get().Post([runner = &ioRunner] {
        const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        // PROT_NONE makes the address valid but any access to it a fault. The write below goes
        // through a volatile pointer, so the compiler may not drop it as a store nobody reads.
        void* page = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap() reports failure with MAP_FAILED, not with a null pointer.
        if (page == MAP_FAILED) {
            runner->Print("segfault: no page to fault on");
            return;
        }
        *static_cast<volatile int*>(page) = 1;
    });
}

void OpenConnectionPage(CScriptRunner& ioRunner, const Args& inArgs)
{
    long long module = 0;
    // Kept when the second argument is left out, since only a given mask is parsed.
    long long mask = CConnectionDialog::kDefaultOutputMask;
    if (!ProgramRuns(ioRunner, "connpage") || !Number(ioRunner, "connpage", inArgs[0], 0, MAX_MODULE_ID - 1, &module) ||
        (inArgs.size() > 1 && !Number(ioRunner, "connpage", inArgs[1], 0, 0xFFFF, &mask)))
        return;
    CScriptRunner* runner = &ioRunner;
    CUiThreadCalls::Get().Post([runner, module, mask] {
        CKalvexConnectionDialog* page = ConnectionPage();
        // The same page object serves every command, so one still open from an earlier command is
        // closed before its module changes.
        if (page->IsOpen())
            page->ClosePopup();
        page->SetModule(static_cast<int32_t>(module));
        page->SetHighlightColour(static_cast<uint16_t>(mask));
        // Comes after the module and mask are set and before the popup opens; the row counts
        // printed below are read from the rebuilt page.
        page->Rebuild();
        page->OpenPopupWithMargin();
        runner->Print("connpage: module " + std::to_string(module) + ", " + std::to_string(page->GetInputRowCount()) +
                      " input rows, " + std::to_string(page->GetOutputRowCount()) + " output rows");
    });
}

// New connections from the keyboard's KF and velocity outputs into Filter 4's modulation inputs,
// every tag, until the slot holds the count or the list is full.
void FillConnections(CScriptRunner& ioRunner, const Args& inArgs)
{
    long long count = 0;
    if (inArgs[0] != "fill") {
        ioRunner.Print("connections: fill COUNT");
        return;
    }
    if (!ProgramRuns(ioRunner, "connections") ||
        !Number(ioRunner, "connections", inArgs[1], 0, MAX_CONNECTIONS_PER_VOICE, &count))
        return;
    CScriptRunner* runner = &ioRunner;
    // COUNT is a target for the slot's total, not a number to add: with 8 connections there, "fill
    // 10" creates 2 and "fill 5" none.
    CUiThreadCalls::Get().Post([runner, count] {
        GUIConnectionManager& connections =
            CPresetManager::GetProgram(CPresetManager::GetCurrentSlot())->GetConnections();
        // Each pair supplies the two destination arguments of CreateConnection().
        const int32_t destinations[][2] = {{13, 1}, {13, 2}, {13, 3}, {21, 1}, {21, 2}, {21, 3}};
        // The port changes fastest, then the destination, then the tag, which makes at most 6 * 6
        // * 5 = 180 attempts. The total is read again before each one; once it is reached, the
        // remaining rounds end without creating anything.
        for (int32_t tag = 0; tag < 6; ++tag)
            for (const auto& destination : destinations)
                for (int32_t port = 1; port <= 5 && connections.GetConnectionsNumber() < count; ++port)
                    connections.CreateConnection(0, port, tag, destination[0], destination[1], 8128, 0, 1);
        // Prints the total the list really holds, which can be below COUNT when the attempts run
        // out or are refused.
        runner->Print("connections: " + std::to_string(connections.GetConnectionsNumber()) + " in slot " +
                      std::to_string(CPresetManager::GetCurrentSlot()));
    });
}

// The caption, and the value text where the popup's layout shows one.
void PrintValuePopup(CScriptRunner& ioRunner)
{
    if (!ProgramRuns(ioRunner, "valuepopup"))
        return;
    CScriptRunner* runner = &ioRunner;
    CUiThreadCalls::Get().Post([runner] {
        ValueDisplayerDialog* popup = ValueDisplayerDialog::GetInstance();
        // The value is an optional second quoted text, as in: value popup: shown "Level" "64". The
        // caption is printed even while the popup is hidden.
        const std::string value = popup->IsValueTextShown() ? std::string(" \"") + popup->GetValueText() + "\"" : "";
        runner->Print(std::string("value popup: ") + (popup->IsShown() ? "shown" : "hidden") + " \"" +
                      popup->GetCaptionText() + "\"" + value);
    });
}

// The class name of the dialog, without the namespace.
std::string DialogName(const NaviguableGraphic& inDialog)
{
    const char* raw = typeid(inDialog).name();
    int status = 0;
    // The demangler allocates the text with malloc(), so it is copied into name and then released
    // with free(), which accepts the null of a failure. In that case the raw name is used.
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : raw;
    std::free(demangled);
    const size_t colons = name.rfind("::");
    // Skips the two colons: "UC::CConnectionDialog" gives "CConnectionDialog". A name without
    // colons is returned whole, as npos + 2 would be a wrong start.
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// One line per dialog of the plane stack, the page first.
void PrintDialogs(CScriptRunner& ioRunner)
{
    if (!ProgramRuns(ioRunner, "dialogs"))
        return;
    CScriptRunner* runner = &ioRunner;
    // The stack is walked on the UI thread, so that thread cannot open or close a dialog halfway
    // through the list.
    CUiThreadCalls::Get().Post([runner] {
        PlanManager* plans = PlanManager::GetInstance();
        runner->Print("dialogs: " + std::to_string(plans->GetPlanCount()) + " open");
        for (int32_t plan = 0; plan < plans->GetPlanCount(); ++plan) {
            NaviguableGraphic* dialog = plans->GetPlanDialog(plan);
            // A plane without a dialog prints no line but keeps its number, so the numbers can
            // have gaps and the count above can exceed the lines.
            if (dialog == nullptr)
                continue;
            const Rect bounds = dialog->GetBounds();
            runner->Print("dialog " + std::to_string(plan) + ": " + DialogName(*dialog) + " at (" +
                          std::to_string(bounds.x) + ", " + std::to_string(bounds.y) + ") " +
                          std::to_string(bounds.w) + " x " + std::to_string(bounds.h));
        }
    });
}

}  // namespace

void RegisterUiThreadCalls()
{
    CUiThreadCalls::Get().Register();
}

void AddPageCommands(CScriptRunner& ioRunner)
{
    // The handlers copy this pointer, and the calls they post copy it again, so the runner must
    // outlive both the commands and any call still queued.
    CScriptRunner* runner = &ioRunner;
    ioRunner.AddCommand({"module", "add ID TYPE", 3, 3, [runner](const Args& inArgs) { AddModule(*runner, inArgs); }});
    ioRunner.AddCommand(
        {"connpage", "MODULE [OUTPUT-MASK]", 1, 2, [runner](const Args& inArgs) { OpenConnectionPage(*runner, inArgs); }});
    ioRunner.AddCommand(
        {"connections", "fill COUNT", 2, 2, [runner](const Args& inArgs) { FillConnections(*runner, inArgs); }});
    ioRunner.AddCommand({"valuepopup", "", 0, 0, [runner](const Args&) { PrintValuePopup(*runner); }});
    ioRunner.AddCommand({"dialogs", "", 0, 0, [runner](const Args&) { PrintDialogs(*runner); }});
    ioRunner.AddCommand({"segfault", "", 0, 0, [runner](const Args&) { Segfault(*runner); }});
}

}  // namespace Board
}  // namespace UC
