#pragma once

#include "Headline.h"

#include <optional>
#include <string>
#include <vector>

// One area run as a child process of `portside-bench all`, so each area starts from a clean
// benchmark registry and a crash in one cannot take the others' figures with it. Its output goes to
// standard error as it comes; its headline is kept.
class AreaProcess {
public:
    AreaProcess(std::string program, std::string area, std::vector<std::string> flags);

    // Runs the area to its end; false (with a line on standard error) unless it exited 0 and
    // printed a headline of its own area, or exited kSkippedExit (it cannot run here).
    bool run();
    bool skipped() const { return skipped_; }
    const std::optional<Headline>& headline() const { return headline_; }
    const std::string& area() const { return area_; }

private:
    void readLines(int fd);

    std::string program_;
    std::string area_;
    std::vector<std::string> flags_;
    std::optional<Headline> headline_;
    bool skipped_ = false;
};
