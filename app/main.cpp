#include "app/tabula.h"

// TABULA takes no command line: everything it shows is built in.
int main()
{
    return tabula_main();
}
