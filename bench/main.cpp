/*
 * Runs the benchmarks, exiting with 1 if a limit is missed.
 */
#include "harness.h"
#include "platform/memory.h"

int main(int argc, char** argv) {
    quorin::platform::keep_freed_memory();
    return quorin::bench::run_and_report(argc, argv) ? 0 : 1;
}
