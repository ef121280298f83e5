#include <cstdio>

int main() {
    std::puts("lexaline");
    return 0;
}
