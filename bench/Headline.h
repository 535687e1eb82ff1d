#pragma once

#include <optional>
#include <string>
#include <string_view>

// A figure as every area prints it: `AREA LABEL: FIGURE` on a line of its own, plain text. An
// area's headline is the first such line it prints; lines after it are its second figures.
struct Headline {
    std::string area;
    std::string label;
    double figure = 0.0;

    // The line as printed: two decimals, or three digits for a figure under 0.01 so it never reads 0.00.
    std::string text() const;

    // The line's figure must be a positive number: a benchmark that did not run never reads as 0.
    static std::optional<Headline> parse(std::string_view line);
};

// Prints the line and returns 0; a figure that is not a positive number prints an error instead
// and returns 1, the area's exit code.
int printFigure(const char* area, const char* label, double figure);
