#include "ui/shell.h"

int main(int argc, char** argv) {
    runWindows(argc, argv);
    return 0;
}
