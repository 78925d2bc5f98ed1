/*
 * Passes the command line to spanletMain and returns its result as the exit status.
 */
#include "frontend/spanletapp.h"

int main(int argc, char** argv)
{
    return frontend::spanletMain(argc, argv);
}
