// The floor of a command-line answer: a C++ program that prints the bytes it is given (the
// answer, as one argument) and does nothing else.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string answer = argc > 1 ? argv[1] : "";
    return std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size() && std::fflush(stdout) == 0
               ? 0
               : 1;
}
