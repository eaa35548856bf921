// Preloaded into a test process (LD_PRELOAD): passes every fsync() and
// fdatasync() on to the C library and counts those of a write-ahead log
// ("...-wal") that succeeded. The test reads the count through
// varnel_wal_syncs(), found with dlsym().
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<long> g_walSyncs{0};

bool isWriteAheadLog(int fd)
{
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    return length > 4 && std::memcmp(path + length - 4, "-wal", 4) == 0;
}

template <typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int counted(int (*sync)(int), int fd)
{
    const int result = sync(fd);
    if (result == 0 && isWriteAheadLog(fd))
        ++g_walSyncs;
    return result;
}

} // namespace

extern "C" {

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    return counted(real, fd);
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    return counted(real, fd);
}

long varnel_wal_syncs()
{
    return g_walSyncs.load();
}

} // extern "C"
