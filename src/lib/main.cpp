#include "lib/run.h"

int main(int argc, char** argv) {
    return quorin::run({argv + 1, argv + argc});
}
