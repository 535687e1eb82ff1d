/*
 * Counts vibrations and records accepted addresses whether or not a hook is set, then calls the
 * hook if there is one.
 */
#include "engine/services/DeviceServices.h"

#include "engine/services/WebAddress.h"

namespace engine {

DeviceServices::DeviceServices(Log& log) : log_(log) {}

void DeviceServices::vibrate() {
    ++vibrations_;
    if (rumble_) rumble_();
}

void DeviceServices::setRumble(Rumble rumble) {
    rumble_ = std::move(rumble);
}

bool DeviceServices::openUrl(std::string_view url) {
    if (auto refused = WebAddress::refusal(url)) {
        log_.warn("services: refused to open {} ({})", WebAddress::quoted(url), *refused);
        return false;
    }
    openedUrls_.emplace_back(url);
    // The opener gets the stored string, as the view need not end in a null.
    if (opener_) opener_(openedUrls_.back());
    return true;
}

void DeviceServices::setOpener(Opener opener) {
    opener_ = std::move(opener);
}

}  // namespace engine
