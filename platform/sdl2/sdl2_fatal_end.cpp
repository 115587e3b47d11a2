// SDL2 backend, the last word before a crash: PlatformOnFatalEnd on POSIX
// signals.
//
// SIGSEGV, SIGBUS, SIGFPE, SIGABRT and SIGHUP end the program without a
// word of their own; their handler runs the game's last word once, on a
// stack of its own (a fault from a stack overflow still gets it), and then
// lets the same signal end the program as it would have, so whoever waits
// for the game sees that signal. SIGINT and SIGTERM are SDL's (a close).
//
// Limits: the last word calls into SDL and the X library, which are not
// safe in a signal handler; a crash inside them may leave a lock taken, so an
// alarm ends the program with SIGALRM if the last word has not returned
// within three seconds. A second fault while it runs ends the program at once.
// Dependencies: POSIX signals (sigaction, sigaltstack, alarm).
#include <signal.h>
#include <unistd.h>

#include "platform/platform.h"

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGHUP};
constexpr unsigned kLastWordSeconds = 3;

void (*volatile lastWordToSay)() = nullptr;
volatile sig_atomic_t ending = 0;
// The handler's own stack: 64 KiB, more than SDL's way back to the desktop takes.
alignas(16) char handlerStack[65536];

void OnFatalSignal(int number) {
    // SA_RESETHAND has put the default action back: a fault in here ends the
    // program, and so does the signal raised below once this returns.
    if (!ending) {
        ending = 1;
        alarm(kLastWordSeconds);
        if (void (*say)() = lastWordToSay) say();
    }
    // Blocked while the handler runs; delivered with its default action when
    // it returns. A real fault also comes back when its instruction runs again.
    raise(number);
}

void InstallHandlers() {
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int number : kFatalSignals) sigaction(number, &action, nullptr);
}

}  // namespace

void PlatformOnFatalEnd(void (*lastWord)()) {
    static bool installed = false;
    lastWordToSay = lastWord;
    if (!installed && lastWord) {
        InstallHandlers();
        installed = true;
    }
}
