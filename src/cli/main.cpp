/*
 * Runs the command line on the process's arguments, standard output and standard error.
 */
#include <iostream>

#include "cli/command.h"

int main(int argc, char** argv) { return dbv::cli::RunCli(argc, argv, std::cout, std::cerr); }
