#include "ui/shell.h"
#include "ui/standard_streams.h"

int main(int argc, char** argv) {
    prepareStandardStreams();
    runWindows(argc, argv);
    return 0;
}
