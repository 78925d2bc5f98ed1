#include "spanletapp.h"

int main(int argc, char** argv)
{
    return spanletMain(argc, argv);
}
