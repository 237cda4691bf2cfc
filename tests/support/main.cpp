// The entry of a window test program.
#include "support/FormTest.h"

int main(int argc, char** argv) {
    return runFormTests(argc, argv);
}
