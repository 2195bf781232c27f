/*
 * Hands run the release macros and the arguments after argv[0].
 */
#include "lib/run.h"

int main(int argc, char** argv) {
    return quorin::run({QUORIN_VERSION, QUORIN_UPDATE_ENDPOINT, QUORIN_UPDATE_PUBLIC_KEY}, {argv + 1, argv + argc});
}
