/*
 * Runs one benchmark area as a child process and picks its headline out of what it prints. run()
 * connects the child's standard output to a pipe, readLines() drains that pipe to its end, and
 * only then is the exit status collected and judged together with the headline found.
 */
#include "AreaProcess.h"

#include "Benchmarks.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// POSIX leaves it to the program to declare this; it passes the parent's environment on to the
// child.
extern char** environ;

AreaProcess::AreaProcess(std::string program, std::string area, std::vector<std::string> flags)
    : program_(std::move(program)), area_(std::move(area)), flags_(std::move(flags)) {}

bool AreaProcess::run() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        std::fprintf(stderr, "all: %s: pipe: %s\n", area_.c_str(), std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and both original descriptors
    // are closed as no longer needed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    // The pointers lead into the member strings, which outlive the call. For area core with
    // --quick the child sees: program, core, --quick, then the closing null.
    std::vector<char*> argv{program_.data(), area_.data()};
    for (std::string& flag : flags_) argv.push_back(flag.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // Returns the error number itself instead of setting errno, hence strerror(spawned) below. The
    // parent then closes its own write end, without which reading would never reach the end of the
    // pipe.
    const int spawned = ::posix_spawn(&child, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        std::fprintf(stderr, "all: %s: cannot start %s: %s\n", area_.c_str(), program_.c_str(),
                     std::strerror(spawned));
        return false;
    }
    // Reads before waiting: a child that fills the pipe would block, and the wait would never end.
    readLines(pipeEnds[0]);
    ::close(pipeEnds[0]);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Tested before the general failure check, which would count this non-zero code as an error.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSkippedExit) {
        skipped_ = true;
        std::fprintf(stderr, "all: %s skipped\n", area_.c_str());
        return true;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "all: %s failed (status %d)\n", area_.c_str(), status);
        return false;
    }
    if (!headline_) {
        std::fprintf(stderr, "all: %s printed no headline\n", area_.c_str());
        return false;
    }
    return true;
}

void AreaProcess::readLines(int fd) {
    // The stream gets a duplicate, so fclose() below closes that one and the caller still closes
    // its own descriptor.
    FILE* in = ::fdopen(::dup(fd), "r");
    if (!in) return;
    char* line = nullptr;
    std::size_t capacity = 0;
    ssize_t length;
    while ((length = ::getline(&line, &capacity, in)) >= 0) {
        std::fwrite(line, 1, static_cast<std::size_t>(length), stderr);
        std::string_view text(line, static_cast<std::size_t>(length));
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        // The first matching headline is kept, but the loop goes on so that the rest of the output
        // is still passed along.
        if (headline_) continue;
        if (auto h = Headline::parse(text); h && h->area == area_) headline_ = std::move(h);
    }
    std::free(line);
    std::fclose(in);
}
