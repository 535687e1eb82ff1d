#include <cstdio>

int main() {
    std::puts("portside");
    return 0;
}
