#include "Host.h"

int main(int argc, char** argv) { return app::RunHost(argc, argv); }
