// Loading and unloading of the modules, each NAME.so opened with local symbols.
#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "Board/Kernel/KernelInternal.h"
#include "Platform/Kernel/rz_kernel.h"

#ifndef RZ_DEFAULT_MODULE_DIR
// Opens a module's shared object, looks up its entry points by symbol name, links it to a record
// kept here and runs its init. The list of loaded modules is shared state under the CPU section,
// which each public call takes first, so init and exit run with the CPU held. A failed init and a
// normal unload end in the same clean-up, which drops leftover registrations before the code is
// unmapped. Reference counts live in the record and decide whether a module may be removed.
#define RZ_DEFAULT_MODULE_DIR "modules"
#endif

namespace UC {
namespace Board {
namespace Kernel {
namespace Detail {

namespace {

// Held through unique_ptr so that its address stays fixed when the list grows: the module keeps a
// pointer to record, and record.name points into name.
struct LoadedModule
{
    std::string name;
    void* handle = nullptr;
    const void* base = nullptr;  // where the shared object is mapped
    module record{};
    void (*exit)() = nullptr;
};

// Under the CPU; in order of loading.
std::vector<std::unique_ptr<LoadedModule>>& Modules()
{
    static std::vector<std::unique_ptr<LoadedModule>> sModules;
    return sModules;
}

// "NAME", "NAME.ko", "/mnt/Bin/NAME.ko" -> "NAME".
std::string ModuleName(const std::string& inModule)
{
    std::string name = inModule.substr(inModule.find_last_of('/') == std::string::npos ? 0 : inModule.find_last_of('/') + 1);
    // The suffixes are tried once each, in this order: "a.so.ko" becomes "a", but "a.ko.so"
    // becomes "a.ko". A name that is nothing but a suffix stays as it is.
    for (const char* suffix : {".ko", ".so"}) {
        const std::string ending(suffix);
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            name.erase(name.size() - ending.size());
    }
    return name;
}

std::vector<std::unique_ptr<LoadedModule>>::iterator Find(const std::string& inName)
{
    auto& modules = Modules();
    for (auto it = modules.begin(); it != modules.end(); ++it)
        if ((*it)->name == inName)
            return it;
    return modules.end();
}

// What the module left registered goes, then its code.
void Close(LoadedModule& ioModule)
{
    ForgetModuleEntries(ioModule.name.c_str(), ioModule.base);
    ForgetModuleIrqs(ioModule.name.c_str(), ioModule.base);
    ForgetModuleTasklets(ioModule.base);
    ForgetModuleWaitQueues(ioModule.base);
    // Must come last: the calls above recognise the module's items by resolving addresses in its
    // mapped object.
    dlclose(ioModule.handle);
}

int Load(const std::string& inName)
{
    const std::string path = ModuleDirectory() + "/" + inName + ".so";
    auto loaded = std::make_unique<LoadedModule>();
    loaded->name = inName;
    // RTLD_LOCAL keeps apart the entry points that modules define under the same names; RTLD_NOW
    // makes an unresolved function fail here, as -ENOENT, rather than at its first call.
    loaded->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded->handle) {
        printk(KERN_ERR "insmod: %s\n", dlerror());
        return -ENOENT;
    }
    auto init = reinterpret_cast<int (*)()>(dlsym(loaded->handle, "rz_module_init"));
    auto self = static_cast<module**>(dlsym(loaded->handle, "rz_this_module"));
    // A missing exit does not stop the load, but Rmmod then answers -EBUSY and only
    // UnloadAllModules takes the module out.
    loaded->exit = reinterpret_cast<void (*)()>(dlsym(loaded->handle, "rz_module_exit"));
    Dl_info info;
    if (!init || !self || !dladdr(reinterpret_cast<void*>(init), &info)) {
        printk(KERN_ERR "insmod: %s has no module_init\n", path.c_str());
        dlclose(loaded->handle);
        return -ENOENT;
    }
    loaded->base = info.dli_fbase;
    loaded->record.name = loaded->name.c_str();
    *self = &loaded->record;
    // Taken before the move; it stays valid because only the unique_ptr moves, not the object.
    LoadedModule& module = *loaded;
    // Listed before init runs, so calls that look a module up by name find it during its own init.
    Modules().push_back(std::move(loaded));
    const int result = init();
    // After a failed init the exit function is not called; Close drops whatever init had
    // registered, and the caller gets init's result.
    if (result != 0) {
        module.record.going = 1;
        Close(module);
        Modules().erase(Find(inName));
    }
    return result;
}

void Unload(std::vector<std::unique_ptr<LoadedModule>>::iterator inModule)
{
    LoadedModule& module = **inModule;
    // Set before exit runs, so try_module_get refuses new references from here on.
    module.record.going = 1;
    module.exit();
    Close(module);
    Modules().erase(inModule);
}

}  // namespace

void UnloadAllModules()
{
    CpuSection cpu;
    // Going from the back removes later modules before earlier ones. Reference counts are not
    // looked at here, unlike in Rmmod.
    while (!Modules().empty()) {
        auto last = std::prev(Modules().end());
        if ((*last)->exit)
            Unload(last);
        else {
            Close(**last);
            Modules().erase(last);
        }
    }
}

}  // namespace Detail

std::string ModuleDirectory()
{
    const char* dir = std::getenv("RZ_MODULE_DIR");
    // An empty variable counts as unset.
    return dir && *dir ? dir : RZ_DEFAULT_MODULE_DIR;
}

int Insmod(const std::string& inModule)
{
    Detail::CpuSection cpu;
    const std::string name = Detail::ModuleName(inModule);
    if (Detail::Find(name) != Detail::Modules().end()) {
        printk(KERN_WARNING "insmod: %s is loaded already\n", name.c_str());
        return -EEXIST;
    }
    return Detail::Load(name);
}

int Rmmod(const std::string& inModule)
{
    Detail::CpuSection cpu;
    const std::string name = Detail::ModuleName(inModule);
    auto it = Detail::Find(name);
    if (it == Detail::Modules().end()) {
        printk(KERN_WARNING "rmmod: %s is not loaded\n", name.c_str());
        return -ENOENT;
    }
    if ((*it)->record.refcount > 0 || !(*it)->exit) {
        printk(KERN_WARNING "rmmod: %s is in use\n", name.c_str());
        return -EBUSY;
    }
    Detail::Unload(it);
    return 0;
}

bool IsLoaded(const std::string& inModule)
{
    Detail::CpuSection cpu;
    return Detail::Find(Detail::ModuleName(inModule)) != Detail::Modules().end();
}

int ModuleReferences(const std::string& inModule)
{
    Detail::CpuSection cpu;
    auto it = Detail::Find(Detail::ModuleName(inModule));
    return it == Detail::Modules().end() ? -1 : (*it)->record.refcount;
}

void SetModuleGoing(const std::string& inModule, bool inGoing)
{
    Detail::CpuSection cpu;
    auto it = Detail::Find(Detail::ModuleName(inModule));
    if (it != Detail::Modules().end())
        (*it)->record.going = inGoing ? 1 : 0;
}

std::vector<std::string> LoadedModules()
{
    Detail::CpuSection cpu;
    std::vector<std::string> names;
    for (const auto& module : Detail::Modules())
        names.push_back(module->name);
    return names;
}

}  // namespace Kernel
}  // namespace Board
}  // namespace UC

extern "C" {

int try_module_get(struct module* mod)
{
    UC::Board::Kernel::Detail::CpuSection cpu;
    // A null module counts as always present: the call succeeds and there is nothing to count. One
    // that is going gives 0 and its count stays unchanged.
    if (mod && mod->going)
        return 0;
    if (mod)
        ++mod->refcount;
    return 1;
}

void module_put(struct module* mod)
{
    UC::Board::Kernel::Detail::CpuSection cpu;
    // The count stops at zero, so a surplus put has no effect.
    if (mod && mod->refcount > 0)
        --mod->refcount;
}

}  // extern "C"
