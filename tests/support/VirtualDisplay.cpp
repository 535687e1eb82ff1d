/*
 * Makes sure the process has a display, starting an Xvfb child when the environment names none.
 * ensure() forks the server, waits on a pipe for its display number, then exports that number
 * through DISPLAY, so it has to run before anything connects to a display. The destructor stops
 * and reaps that child.
 */
#include "tests/support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace testing_support {
namespace {

constexpr int kStartTimeoutMs = 10000;

// A variable set to an empty string counts as not set.
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The display number Xvfb writes to its -displayfd when it is ready, or -1.
int readDisplayNumber(int fd) {
    std::string digits;
    pollfd p{fd, POLLIN, 0};
    // The number may come in pieces, so reading goes on until the newline, end of file or a wait
    // that times out. "99\n" gives 99, and no digits give -1.
    while (poll(&p, 1, kStartTimeoutMs) > 0) {
        char buffer[16];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        digits.append(buffer, static_cast<std::size_t>(n));
        if (digits.find('\n') != std::string::npos) break;
    }
    const auto end = digits.find_first_not_of("0123456789");
    digits = digits.substr(0, end);
    return digits.empty() ? -1 : std::atoi(digits.c_str());
}

}  // namespace

VirtualDisplay::~VirtualDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    unsetenv("DISPLAY");  // it named our server, which is gone
}

bool VirtualDisplay::ensure(std::string& why) {
    if (set("DISPLAY") || set("WAYLAND_DISPLAY") || server_ > 0) return true;
    return startServer(why);
}

bool VirtualDisplay::startServer(std::string& why) {
    int ready[2];
    // Both ends close on exec; the child's dup() drops that flag, so Xvfb inherits just the one
    // descriptor it writes to.
    if (pipe2(ready, O_CLOEXEC) != 0) {
        why = std::string("no display: pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        why = std::string("no display: fork: ") + std::strerror(errno);
        close(ready[0]);
        close(ready[1]);
        return false;
    }
    if (child == 0) {
        // The write end must survive exec; Xvfb's chatter goes nowhere.
        const int fd = dup(ready[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        const std::string fdText = std::to_string(fd);
        execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held this end open, a child that died early would never show as end of
    // file, and the read would wait out its timeout.
    close(ready[1]);
    const int number = readDisplayNumber(ready[0]);
    close(ready[0]);
    if (number < 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        why =
            "no display: $DISPLAY is not set and Xvfb could not be started (is the xvfb package installed?)";
        return false;
    }
    server_ = child;
    const std::string display = ":" + std::to_string(number);
    setenv("DISPLAY", display.c_str(), 1);
    // The final 0 keeps a value the caller has already set.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    return true;
}

}  // namespace testing_support
