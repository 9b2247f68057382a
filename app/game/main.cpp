#include <cstdio>

int main() {
    std::puts("number tile duel: nothing to show yet");
    return 0;
}
