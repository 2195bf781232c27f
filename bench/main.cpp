#include "harness.h"

int main(int argc, char** argv) {
    return quorin::bench::run_and_report(argc, argv) ? 0 : 1;
}
