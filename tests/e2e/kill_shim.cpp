// Stops the program with SIGKILL as it is about to rename or remove a file,
// so that a test can end a save at each of its steps. Loaded with LD_PRELOAD;
// the environment says where:
//   ORBELINE_KILL_CALL   "rename" or "unlink"
//   ORBELINE_KILL_PATH   a shell pattern the renamed-to or removed path must match
//   ORBELINE_KILL_COUNT  which matching call stops it (the first when not set)
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fnmatch.h>
#include <unistd.h>

namespace {
std::atomic<int> matching_calls{0};

void stop_if_wanted(const char* call, const char* path)
{
    const char* wanted_call = std::getenv("ORBELINE_KILL_CALL");
    const char* pattern = std::getenv("ORBELINE_KILL_PATH");
    const char* count = std::getenv("ORBELINE_KILL_COUNT");
    if (!wanted_call || !pattern || std::strcmp(wanted_call, call) != 0 || ::fnmatch(pattern, path, 0) != 0)
        return;
    if (matching_calls.fetch_add(1) + 1 == (count ? std::atoi(count) : 1))
        ::kill(::getpid(), SIGKILL);
}

template<typename Function>
Function* next_definition(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int rename(const char* from, const char* to)
{
    static auto* const kRealRename = next_definition<int(const char*, const char*)>("rename");
    stop_if_wanted("rename", to);
    return kRealRename(from, to);
}

extern "C" int unlink(const char* path)
{
    static auto* const kRealUnlink = next_definition<int(const char*)>("unlink");
    stop_if_wanted("unlink", path);
    return kRealUnlink(path);
}
