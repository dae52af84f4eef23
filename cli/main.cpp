// korvell-cli: the headless front end.
#include "cli/cli.h"

int main(int argc, char** argv) {
    return korvell::cli::Run(argc, argv);
}
