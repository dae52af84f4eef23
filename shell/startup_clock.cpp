#include "shell/startup_clock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace korvell::ui {
namespace {

// When the process started, in seconds on the boot-time clock, read from /proc/self/stat
// (field 22, in clock ticks since boot); negative when that cannot be read.
double ProcessStartSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    // The command name (field 2) may hold spaces; the fields after it follow its ')'.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field;) ++i;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return -1;
    const long perSecond = sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? static_cast<double>(ticks) / static_cast<double>(perSecond) : -1;
}

double BootSeconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

double MillisecondsSinceProcessStart() {
    static const double started = ProcessStartSeconds();
    static const auto firstCall = std::chrono::steady_clock::now();
    if (started >= 0) return (BootSeconds() - started) * 1000.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstCall)
        .count();
}

}  // namespace korvell::ui
