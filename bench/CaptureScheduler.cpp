/*
 * Starts the scheduler on the first call only and returns its socket path; a failed start aborts,
 * a successful one registers the stop for exit.
 */
#include "CaptureScheduler.h"

#include <cstdlib>

const std::string &captureServer()
{
    static const std::string server = [] {
        const std::string folder = BENCH_CUPS_FOLDER;
        if (std::system(("'" PRIVATE_CUPSD "' start '" + folder + "' jobs").c_str()) != 0)
            std::abort();
        std::atexit([] { std::system("'" PRIVATE_CUPSD "' stop '" BENCH_CUPS_FOLDER "'"); });
        return folder + "/cups.sock";
    }();
    return server;
}
