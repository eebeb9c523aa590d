/*
 * The process exit status is whatever run_converter returns.
 */
#include "driver/run.hpp"

int main(int argc, char** argv) { return conv::run_converter(argc, argv); }
