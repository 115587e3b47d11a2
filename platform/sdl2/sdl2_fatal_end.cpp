// SDL2 backend, the last word before a crash: PlatformOnFatalEnd on POSIX
// signals.
//
// SIGSEGV, SIGBUS, SIGFPE, SIGABRT and SIGHUP end the program without a
// word of their own; their handler has the game's last word said once and
// then lets the same signal end the program as it would have, so whoever
// waits for the game sees that signal. SIGINT and SIGTERM are SDL's (a close).
//
// Where the last word is said depends on where the signal came from. A
// fault of the program's own (the kernel's SIGSEGV, SIGBUS, SIGFPE) or a
// signal it sent itself (abort) cannot return to the program: the handler
// says it there and then, on a stack of its own so that a stack overflow
// still gets it. A signal sent by another process (kill, a hang-up) may
// come in the middle of anything, an X call holding the display's lock
// included, so the handler only notes it, and the message loop says the
// last word and raises the signal again at its next turn (every frame, or
// within a tenth of a second while the window waits).
//
// Limits: the last word calls into SDL and the X library, which are not
// safe inside a signal handler; after a fault there they may find a lock
// taken. An alarm therefore ends the program with the signal's default
// action if the last word has not been said within three seconds (a modal
// message box holds the loop too). A second fault while it runs ends the
// program at once.
// Dependencies: POSIX signals (sigaction with siginfo, sigaltstack, alarm).
#include <signal.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/sdl2/sdl2_backend.h"

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGHUP};
constexpr unsigned kLastWordSeconds = 3;

void (*volatile lastWordToSay)() = nullptr;
volatile sig_atomic_t ending = 0;
volatile sig_atomic_t pendingSignal = 0;  // noted for the message loop
// The handler's own stack: 64 KiB, more than SDL's way back to the desktop takes.
alignas(16) char handlerStack[65536];

void SayLastWordOnce() {
    if (ending) return;
    ending = 1;
    alarm(kLastWordSeconds);
    if (void (*say)() = lastWordToSay) say();
}

// The signal with its default action, raised again: it ends the program as
// soon as nothing blocks it.
void EndWith(int number) {
    signal(number, SIG_DFL);
    raise(number);
}

// The last word took too long: the noted signal ends the program unsaid.
void OnAlarm(int) {
    EndWith(pendingSignal ? static_cast<int>(pendingSignal) : SIGALRM);
}

bool SentByAnotherProcess(const siginfo_t* info) {
    return info && info->si_code <= 0 && info->si_pid != getpid();
}

void OnFatalSignal(int number, siginfo_t* info, void*) {
    if (SentByAnotherProcess(info) && !ending) {
        if (!pendingSignal) {
            pendingSignal = number;
            alarm(kLastWordSeconds);
        }
        return;
    }
    // SA_RESETHAND has put the default action back: a fault in here ends the
    // program, and so does the signal raised below once this returns (a real
    // fault also comes back when its instruction runs again).
    pendingSignal = number;
    SayLastWordOnce();
    raise(number);
}

void InstallHandlers() {
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int number : kFatalSignals) sigaddset(&action.sa_mask, number);
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_SIGINFO;
    for (int number : kFatalSignals) sigaction(number, &action, nullptr);
    struct sigaction alarmAction{};
    alarmAction.sa_handler = OnAlarm;
    sigemptyset(&alarmAction.sa_mask);
    sigaction(SIGALRM, &alarmAction, nullptr);
}

}  // namespace

void Sdl2SayNotedLastWord() {
    const int number = pendingSignal;
    if (!number) return;
    SayLastWordOnce();
    EndWith(number);
}

void PlatformOnFatalEnd(void (*lastWord)()) {
    static bool installed = false;
    lastWordToSay = lastWord;
    if (!installed && lastWord) {
        InstallHandlers();
        installed = true;
    }
}
