// Command-line arguments: any argument list is run or refused with exit code 2 and a message,
// never a crash. The commands run in a scratch program folder. Lists that name another folder
// or an output file, or ask for the long-running commands, are left out: they would write
// outside the scratch folder or only measure patience.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("KORVELL_HOME", fuzz::Scratch().c_str(), 1);
    ::setenv("KORVELL_RESOURCES", (fuzz::SourceDir() + "/data").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Arguments are separated by NUL bytes.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    if (args.size() > 12) return -1;
    for (const std::string& arg : args) {
        if (arg.find("home") != std::string::npos) return -1;
        for (const char* slow : {"bench", "stats", "batch", "dump-commentary"}) {
            if (arg == slow) return -1;
        }
        // A report starts Qt and writes its PDF wherever --out says (fuzz_report_template
        // covers what it reads).
        if (arg == "report") return -1;
    }
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::Run(args, out, err);
    fuzz::Require(code >= 0 && code <= 2, "exit code 0, 1 or 2");
    if (code != 0) fuzz::Require(!err.str().empty(), "a failure says why");
    return 0;
}
