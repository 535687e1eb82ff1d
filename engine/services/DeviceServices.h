#pragma once

#include "engine/core/Log.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Vibration and the browser. The window build hooks in the rumble and SDL_OpenURL; headless runs
// only count and record, which is what the runner's expectations read.
class DeviceServices {
public:
    using Rumble = std::function<void()>;
    using Opener = std::function<void(const std::string& url)>;

    explicit DeviceServices(Log& log);

    void vibrate();
    int vibrations() const { return vibrations_; }
    void setRumble(Rumble rumble);

    // Hands a well-formed http(s) address to the opener as its one argument; anything else is
    // refused with one log line and opens nothing.
    bool openUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void setOpener(Opener opener);

private:
    Log& log_;
    Rumble rumble_;
    Opener opener_;
    int vibrations_ = 0;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
