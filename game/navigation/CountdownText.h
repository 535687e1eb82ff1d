#pragma once

#include <string>

// The countdown's two label forms.
class CountdownText {
public:
    // Shortest general form: 120, 90.5; "0" once the time is out.
    static std::string plain(float seconds);
    // "{0:00}:{1:00}": each part rounded half away from zero, at least two digits; "00:00" once the
    // time is out.
    static std::string minutesSeconds(float minutes, float seconds);
};
