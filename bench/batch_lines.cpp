// Writes a batch file of generated beams for the command-line benchmark:
// the header, then N lines cycling through every case of the catalogue with
// seeded random inputs. One line in eight is refused, each kind in turn: a
// text that is not a number, a decimal comma, no load, L2 zero, x past the
// span, a section value of zero, a support of no kind, a line with a field
// too many.
// Usage: batch_lines N [seed] > beams.csv
#include "calculate/catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const char* supportName(calculate::End end)
{
    switch (end) {
    case calculate::End::Free:
        return "free";
    case calculate::End::Pin:
        return "pin";
    case calculate::End::Fixed:
        return "fix";
    }
    return "";
}

std::string number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: batch_lines N [seed]\n");
        return 2;
    }
    const long long lines = std::atoll(argv[1]);
    std::mt19937_64 random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 15);
    std::uniform_real_distribution<double> length(0.5, 6.0);
    std::uniform_real_distribution<double> load(1.0, 40.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    std::vector<const calculate::CaseEntry*> cases;
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        if (!entry.pictureFolder.empty()) {
            cases.push_back(&entry);
        }
    }

    std::string out = "A,B,W,x,w,Mo,L1,L2,L3,Aw,Z,I,E\n";
    for (long long i = 0; i < lines; ++i) {
        const calculate::CaseEntry& entry = *cases[static_cast<std::size_t>(i) % cases.size()];
        const double sign = unit(random) < 0.5 ? -1.0 : 1.0;
        const double L1 = length(random);
        const double L2 = length(random);
        const double L3 = entry.load == calculate::LoadField::w ? length(random) * unit(random) : 0.0;
        const double span = (L1 + L2) + L3;
        std::string f[13] = { supportName(entry.a), supportName(entry.b), "0",
            number(span * unit(random) * 0.999), "0", "0", number(L1), number(L2), number(L3),
            number(5 + 20 * unit(random)), number(100 + 400 * unit(random)),
            number(1000 + 5000 * unit(random)), number(200000 + 10000 * unit(random)) };
        const int loadField = entry.load == calculate::LoadField::W ? 2
            : entry.load == calculate::LoadField::w                 ? 4
                                                                    : 5;
        f[loadField] = number(sign * load(random));
        bool extraField = false;
        if (i % 8 == 7) {
            switch ((i / 8) % 8) {
            case 0:
                f[9] = "twelve";
                break;
            case 1:
                f[3] = "\"1,5\"";
                break;
            case 2:
                f[loadField] = "0";
                break;
            case 3:
                f[7] = "0";
                break;
            case 4:
                f[3] = number(span + 1);
                break;
            case 5:
                f[12] = "0";
                break;
            case 6:
                f[0] = "roller";
                break;
            default:
                extraField = true;
            }
        }
        for (int c = 0; c < 13; ++c) {
            if (c > 0) {
                out += ',';
            }
            out += f[c];
        }
        if (extraField) {
            out += ",1";
        }
        out += '\n';
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
