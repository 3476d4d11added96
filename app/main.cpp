#include "app/tabula.h"

// Everything TABULA shows is built in: the command line only asks for help,
// the version, or the toolkit's own options.
int main(int argc, char** argv)
{
    const int status = toolkit::read_command_line(argc,
        argv,
        {.name = "tabula", .version = TABULA_VERSION, .summary = "A periodic table for neutron and X-ray scattering."});
    if (status >= 0)
        return status;
    return tabula_main();
}
