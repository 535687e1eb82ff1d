#pragma once

#include <string>

// The countdown's two label forms.
class CountdownText {
public:
    // Shortest general form: 120, 90.5.
    static std::string plain(float seconds);
    // "{0:00}:{1:00}": each part rounded half away from zero, its sign kept, at least two digits.
    static std::string minutesSeconds(float minutes, float seconds);
};
