// SPDX-License-Identifier: MIT
#include "ui/end_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

#include "log/console.h"

namespace {

sigset_t endSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

// Raised again with its default action and unblocked in this thread, the
// signal ends the whole process as if nothing had caught it.
[[noreturn]] void endBy(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signal);
    pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: the default action of all three ends the process
}

void* watch(void* /*unused*/) {
    const sigset_t set = endSignals();
    int signal = 0;
    if (sigwait(&set, &signal) != 0) return nullptr;
    finishLog();
    endBy(signal);
}

}  // namespace

void watchEndSignals() {
    const sigset_t set = endSignals();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, watch, nullptr) == 0) {
        pthread_detach(thread);
    } else {
        // Without the watch the signals must still end the game.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
}
