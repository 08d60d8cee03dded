// The kernel log: printk records with their "<n>" level prefixes, kept and passed on.
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

#include "Board/Kernel/Kernel.h"
#include "Platform/Kernel/rz_kernel.h"

namespace UC {
namespace Board {
namespace Kernel {

namespace {

// Formats each printk call into one string, keeps the newest records in a bounded queue and hands
// each new one to an optional listener. One mutex guards the queue and the listener, separate from
// the CPU lock, so printk works both inside and outside a kernel section. Readers get copies,
// which later records do not change.
constexpr size_t kLogRecords = 8192;

struct LogState
{
    std::mutex mutex;
    std::deque<std::string> records;
    LogListener listener;
};

LogState& LogRing()
{
    static LogState sLog;
    return sLog;
}

void Append(std::string inRecord)
{
    LogState& log = LogRing();
    LogListener listener;
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        // At 8192 records the oldest makes room for the new one.
        if (log.records.size() == kLogRecords)
            log.records.pop_front();
        log.records.push_back(inRecord);
        listener = log.listener;
    }
    // Called on a copy and after the lock is released, so a listener may itself read the log or
    // replace the listener without deadlock.
    if (listener)
        listener(inRecord);
}

}  // namespace

std::vector<std::string> Log()
{
    LogState& log = LogRing();
    std::lock_guard<std::mutex> lock(log.mutex);
    return std::vector<std::string>(log.records.begin(), log.records.end());
}

std::string LogText()
{
    std::string text;
    for (const std::string& record : Log())
        text += record;
    return text;
}

void ClearLog()
{
    LogState& log = LogRing();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.records.clear();
}

void SetLogListener(LogListener inListener)
{
    LogState& log = LogRing();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.listener = std::move(inListener);
}

}  // namespace Kernel
}  // namespace Board
}  // namespace UC

extern "C" int printk(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list again;
    // The measuring pass uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string record(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // For "<6>hi\n" the length is 6 and the size passed is 7, which leaves room for the
    // terminator. A formatting error stores an empty record and returns the negative length.
    if (length > 0)
        std::vsnprintf(&record[0], record.size() + 1, fmt, again);
    va_end(again);
    UC::Board::Kernel::Append(std::move(record));
    return length;
}
