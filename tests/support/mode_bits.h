#pragma once

// Makes a file's mode bits hold for root, for the fault tests that plant a
// read-only file or directory. Root writes past any mode through the one
// capability CAP_DAC_OVERRIDE; taking just that one away leaves the process
// the user it was (root, owner of what the test made) and keeps reading and
// searching (CAP_DAC_READ_SEARCH), so the test still reaches its files and
// programs wherever the build tree lies and whoever owns the folders above
// it. A write the mode forbids then fails with EACCES, as for any user.
//
// Raw system calls, no libcap; the calls for a child between fork and exec
// are async-signal-safe.

#include <QString>

#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace modebits {

struct Capabilities {
    __user_cap_data_struct data[2] {};

    static constexpr unsigned word(int cap) { return static_cast<unsigned>(cap) / 32; }
    static constexpr __u32 bit(int cap) { return __u32 { 1 } << (static_cast<unsigned>(cap) % 32); }
    bool effective(int cap) const { return (data[word(cap)].effective & bit(cap)) != 0; }
    bool permitted(int cap) const { return (data[word(cap)].permitted & bit(cap)) != 0; }
};

// The calling thread's sets; false with errno set when they cannot be read.
inline bool read(Capabilities* caps)
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(SYS_capget, &header, caps->data) == 0;
}

inline bool write(Capabilities* caps)
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(SYS_capset, &header, caps->data) == 0;
}

// True when the mode bits already hold for the calling thread.
inline bool modesHold()
{
    Capabilities caps;
    return read(&caps) && !caps.effective(CAP_DAC_OVERRIDE);
}

// For this thread alone, until restore(): CAP_DAC_OVERRIDE leaves the
// effective set and stays permitted. 0 or an errno.
inline int suspendOverride()
{
    Capabilities caps;
    if (!read(&caps)) {
        return errno;
    }
    caps.data[Capabilities::word(CAP_DAC_OVERRIDE)].effective &= ~Capabilities::bit(CAP_DAC_OVERRIDE);
    return write(&caps) ? 0 : errno;
}

inline void restoreOverride()
{
    Capabilities caps;
    if (read(&caps) && caps.permitted(CAP_DAC_OVERRIDE)) {
        caps.data[Capabilities::word(CAP_DAC_OVERRIDE)].effective |= Capabilities::bit(CAP_DAC_OVERRIDE);
        write(&caps);
    }
}

// Suspends the override for the life of the object, on the thread that made it.
class OverrideSuspended {
public:
    OverrideSuspended()
        : error_(suspendOverride())
    {
    }
    ~OverrideSuspended() { restoreOverride(); }
    OverrideSuspended(const OverrideSuspended&) = delete;
    OverrideSuspended& operator=(const OverrideSuspended&) = delete;
    // Empty when the mode bits now hold; otherwise why not.
    QString failure() const
    {
        if (error_ != 0) {
            return QStringLiteral("CAP_DAC_OVERRIDE cannot be suspended: ")
                + QString::fromLocal8Bit(std::strerror(error_));
        }
        return modesHold() ? QString() : QStringLiteral("CAP_DAC_OVERRIDE is still in effect");
    }

private:
    int error_;
};

// Whether a program this process starts may write past the mode bits: as
// root it gets the bounding and the inheritable set at exec, as another user
// only the ambient set.
inline bool childOverrides()
{
    Capabilities caps;
    if (!read(&caps)) {
        return true;
    }
    const bool inherited =
        (caps.data[Capabilities::word(CAP_DAC_OVERRIDE)].inheritable & Capabilities::bit(CAP_DAC_OVERRIDE))
        != 0;
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_IS_SET, CAP_DAC_OVERRIDE, 0, 0) == 1) {
        return true;
    }
    return ::geteuid() == 0 && (inherited || ::prctl(PR_CAPBSET_READ, CAP_DAC_OVERRIDE) == 1);
}

// Empty when dropOverrideAcrossExec() can work here, otherwise why not.
inline QString overrideDroppable()
{
    Capabilities caps;
    if (!read(&caps)) {
        return QStringLiteral("capabilities unreadable: ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!caps.effective(CAP_SETPCAP)) {
        return QStringLiteral("without CAP_SETPCAP, CAP_DAC_OVERRIDE cannot be kept from a child");
    }
    return {};
}

// Between fork and exec: the program exec'd runs without CAP_DAC_OVERRIDE,
// as root too. Root's sets after exec come from the bounding and the
// inheritable set, so it leaves those, the ambient set and the effective
// set. 0 or an errno.
inline int dropOverrideAcrossExec()
{
    if (::prctl(PR_CAPBSET_READ, CAP_DAC_OVERRIDE) == 1 && ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0) {
        return errno;
    }
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_LOWER, CAP_DAC_OVERRIDE, 0, 0) != 0 && errno != EINVAL) {
        return errno;
    }
    Capabilities caps;
    if (!read(&caps)) {
        return errno;
    }
    auto& word = caps.data[Capabilities::word(CAP_DAC_OVERRIDE)];
    word.inheritable &= ~Capabilities::bit(CAP_DAC_OVERRIDE);
    word.effective &= ~Capabilities::bit(CAP_DAC_OVERRIDE);
    word.permitted &= ~Capabilities::bit(CAP_DAC_OVERRIDE);
    return write(&caps) ? 0 : errno;
}

} // namespace modebits
