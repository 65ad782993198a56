// The work-file table the signal handler reads is a fixed array of paths,
// changed only with the two signals blocked, so that the handler (which may
// run at any instruction) sees it whole and uses only unlink and rmdir.
#include "pc/signals.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

namespace pc {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};
constexpr int kWorkFileLimit = 32;

struct WorkFile {
    bool used;
    char path[PATH_MAX];
};

WorkFile workFiles[kWorkFileLimit];
pid_t handlerOwner = 0;  // a child between fork and exec removes nothing

extern "C" void endBySignal(int signal) {
    if (::getpid() == handlerOwner) {
        for (const WorkFile& w : workFiles)
            if (w.used) ::unlink(w.path);
        for (const WorkFile& w : workFiles)
            if (w.used) ::rmdir(w.path);
    }
    // The signal once more with its default action, so the process ends as
    // killed by it and its parent sees that.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    sigset_t mask;
    ::sigemptyset(&mask);
    ::sigaddset(&mask, signal);
    ::sigprocmask(SIG_UNBLOCK, &mask, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// Both signals wait while the table changes.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t mask;
        ::sigemptyset(&mask);
        for (int s : kSignals) ::sigaddset(&mask, s);
        ::pthread_sigmask(SIG_BLOCK, &mask, &before_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

std::string absoluteText(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(path, ec);
    return (ec ? path : whole).lexically_normal().string();
}

}  // namespace

void endOnSignals() {
    SignalsHeld held;
    handlerOwner = ::getpid();
    struct sigaction action {};
    action.sa_handler = endBySignal;
    ::sigemptyset(&action.sa_mask);
    for (int s : kSignals) ::sigaddset(&action.sa_mask, s);
    for (int s : kSignals) ::sigaction(s, &action, nullptr);
}

void removeOnSignal(const std::filesystem::path& path) {
    const std::string text = absoluteText(path);
    if (text.size() >= PATH_MAX) return;
    SignalsHeld held;
    WorkFile* free = nullptr;
    for (WorkFile& w : workFiles) {
        if (w.used && text == w.path) return;
        if (!w.used && !free) free = &w;
    }
    if (!free) return;  // more work files than any program makes: this one stays
    std::memcpy(free->path, text.c_str(), text.size() + 1);
    free->used = true;
}

void keepOnSignal(const std::filesystem::path& path) {
    const std::string text = absoluteText(path);
    SignalsHeld held;
    for (WorkFile& w : workFiles)
        if (w.used && text == w.path) w.used = false;
}

InterruptsGoToChild::InterruptsGoToChild() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &before_);
}

InterruptsGoToChild::~InterruptsGoToChild() { ::sigaction(SIGINT, &before_, nullptr); }

void InterruptsGoToChild::restoreInChild() {
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    ::sigaction(SIGINT, &usual, nullptr);
}

}  // namespace pc
