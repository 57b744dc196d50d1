// gen_masterdata: writes a master-data file. Without options it writes the sample shipped with the program
// (app/resources/masterdata/STAMM.DAT); --large writes the file of about 15,000 records that tests and benchmarks use.
//   gen_masterdata [--large] OUTPUT
#include "app/data/MasterDataGenerator.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool large = false;
    const char* out = nullptr;
    int outputs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--large") == 0)
            large = true;
        else
            out = argv[i], ++outputs;
    }
    if (outputs != 1) {
        std::fprintf(stderr, "usage: gen_masterdata [--large] OUTPUT\n");
        return 2;
    }
    CMasterDataGenerator gen(large ? CMasterDataGenerator::Large() : CMasterDataGenerator::Sample());
    if (!gen.WriteFile(out)) {
        std::fprintf(stderr, "gen_masterdata: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
