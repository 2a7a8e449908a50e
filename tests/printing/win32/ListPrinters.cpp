// A Windows program on the Windows backend alone: lists the printers, marks the default and shows
// each one's papers. Built by the MinGW-w64 cross compiler in the tests, so the backend keeps
// compiling and linking against nothing but Win32.
#include "PixspoolWin32.h"

#include <cstdio>

int main()
{
    pixspool::PixspoolWin32 package;
    const std::optional<std::string> chosen = package.defaultPrinter();
    for (const std::string &name : package.printers()) {
        std::printf("%s%s\n", name.c_str(), chosen == name ? " (default)" : "");
        const pixspool::PaperTable papers = package.paperTable(name);
        for (std::size_t index = 0; index < papers.names.size() && index < papers.sizes.size(); ++index)
            std::printf("  %s %s\n", papers.names[index].c_str(), papers.sizes[index].toString().c_str());
    }
    return 0;
}
