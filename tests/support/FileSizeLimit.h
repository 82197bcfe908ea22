#pragma once

#include <csignal>
#include <sys/resource.h>

// Runs `write` while no file may grow past `limit` bytes: a disk that fills up halfway
// through a write, which binds root too.
template <class F> void WithFileSizeLimit(rlim_t limit, F write) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = limit;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    write();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
}
