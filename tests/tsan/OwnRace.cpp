// Races on purpose: two threads write one value with nothing ordering them. Built only for the
// tsan preset, where the test passes when ThreadSanitizer reports this race, so the preset's
// suppressions are shown not to hide races in our own code.
#include <cstdio>
#include <thread>

namespace {

int shared = 0;

// Not inlined, so the report names it.
[[gnu::noinline]] void ownRaceWrite(int value) {
    shared = value;
}

}  // namespace

int main() {
    std::thread other([] { ownRaceWrite(1); });
    ownRaceWrite(2);
    other.join();
    std::printf("wrote %d\n", shared);
    return 0;
}
