#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace rtb {

// Sets the process's file creation mask for a scope and restores the old one on every path out.
// The mask is shared by all threads: keep the scope short.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

} // namespace rtb
