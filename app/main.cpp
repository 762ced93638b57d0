/*
 * Passes the arguments after the program's name to RunApp and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppRunner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunApp(args, std::cin, std::cout, std::cerr);
}
