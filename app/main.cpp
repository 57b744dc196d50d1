// Valdrex: the program's entry point.
#include <cstdio>

int main(int, char**)
{
    std::puts("Valdrex: no screens yet.");
    return 0;
}
