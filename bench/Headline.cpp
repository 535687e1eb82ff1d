/*
 * Writes and reads back the one-line benchmark figure: printFigure refuses a bad number or prints
 * the line text() builds, and parse accepts that same shape.
 */
#include "Headline.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

bool plainText(std::string_view s) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and count
    // as control characters.
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;  // escape codes start with ESC
    return true;
}

}  // namespace

std::optional<Headline> Headline::parse(std::string_view line) {
    if (!plainText(line)) return std::nullopt;
    const auto space = line.find(' ');
    const auto colon = line.rfind(": ");
    // The last test rejects an empty label, and also "core: 5", whose colon (4) comes before its
    // first space (5).
    if (space == std::string_view::npos || space == 0 || colon == std::string_view::npos ||
        colon <= space + 1)
        return std::nullopt;
    const std::string_view number = line.substr(colon + 2);
    double figure = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), figure);
    // from_chars stops quietly at trailing text and accepts "inf" and "nan", so "1.25 ms" fails on
    // end and "inf" on isfinite.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(figure) ||
        figure <= 0.0)
        return std::nullopt;
    const std::string_view label = line.substr(space + 1, colon - space - 1);
    if (label.find(':') != std::string_view::npos) return std::nullopt;
    return Headline{std::string(line.substr(0, space)), std::string(label), figure};
}

std::string Headline::text() const {
    char number[32];
    // 0.004217 prints as 0.00422.
    std::snprintf(number, sizeof number, figure >= 0.01 ? "%.2f" : "%.3g", figure);
    return area + " " + label + ": " + number;
}

int printFigure(const char* area, const char* label, double figure) {
    if (!std::isfinite(figure) || figure <= 0.0) {
        std::fprintf(stderr, "%s %s: no figure (%g); a benchmark did not run or measured nothing\n", area,
                     label, figure);
        return 1;
    }
    std::printf("%s\n", Headline{area, label, figure}.text().c_str());
    std::fflush(stdout);
    return 0;
}
