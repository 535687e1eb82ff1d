#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// A display for programs that draw without a desktop (tests, benchmarks): the one in $DISPLAY
// or $WAYLAND_DISPLAY when set, else an Xvfb server of our own on a free display number with
// Mesa's software renderer. The server stops with this object.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False with the reason when no display can be had.
    bool ensure(std::string& why);
    bool startedServer() const { return server_ > 0; }

private:
    bool startServer(std::string& why);

    pid_t server_ = -1;
};

}  // namespace testing_support
