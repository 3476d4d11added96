// Writes the shells' completion scripts from the table of options, at build
// time: tabula-sheet-completion BASH_FILE ZSH_FILE.

#include "cli/completion.h"
#include "data/fill_units.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

bool write(const char* path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file)
        std::cerr << "tabula-sheet-completion: cannot write " << path << '\n';
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: tabula-sheet-completion BASH_FILE ZSH_FILE\n";
        return 2;
    }
    fill_element_store(); // the element symbols
    return write(argv[1], bash_completion()) && write(argv[2], zsh_completion()) ? 0 : 1;
}
