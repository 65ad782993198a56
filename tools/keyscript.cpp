// keyscript: compiles a tour source into the demonstration key script
// (2000 records of 5 bytes) and prints a key script back as tour source.
//
//   keyscript compile TOUR.txt OUT.key
//   keyscript print IN.key [OUT.txt]
#include "lib/keyscript.h"

#include <cstdio>
#include <string>

#include "lib/host_files.h"

namespace {

// A tour's source or a key script larger than this is no file of either kind.
constexpr size_t kLargestFile = size_t{1} << 20;

int usage() {
    std::fprintf(stderr,
                 "usage: keyscript compile TOUR.txt OUT.key\n"
                 "       keyscript print IN.key [OUT.txt]\n");
    return 2;
}

int compile(const std::string& sourceFile, const std::string& keyFile) {
    std::string problem;
    auto source = demodata::readHostFile(sourceFile, &problem, kLargestFile);
    if (!source) {
        std::fprintf(stderr, "keyscript: %s\n", problem.c_str());
        return 1;
    }
    auto tour = demodata::compileTour(std::string(source->begin(), source->end()), sourceFile);
    if (!tour.ok) {
        std::fprintf(stderr, "%s\n", tour.error.c_str());
        return 1;
    }
    if (!demodata::writeHostFile(keyFile, tour.bytes)) {
        std::fprintf(stderr, "keyscript: cannot write %s\n", keyFile.c_str());
        return 1;
    }
    std::printf("%s: %zu of %d records\n", keyFile.c_str(), tour.played.size(), demodata::kScriptRecords);
    return 0;
}

int print(const std::string& keyFile, const char* textFile) {
    std::string problem;
    auto image = demodata::readHostFile(keyFile, &problem, kLargestFile);
    if (!image) {
        std::fprintf(stderr, "keyscript: %s\n", problem.c_str());
        return 1;
    }
    if (image->size() < static_cast<size_t>(demodata::kScriptBytes)) {
        std::fprintf(stderr, "keyscript: %s holds %zu bytes, a key script needs %d\n", keyFile.c_str(), image->size(),
                     demodata::kScriptBytes);
        return 1;
    }
    const std::string text = demodata::printScript(*image);
    if (!textFile) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (!demodata::writeHostFile(textFile, text)) {
        std::fprintf(stderr, "keyscript: cannot write %s\n", textFile);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "compile" && argc == 4) return compile(argv[2], argv[3]);
    if (verb == "print" && (argc == 3 || argc == 4)) return print(argv[2], argc == 4 ? argv[3] : nullptr);
    return usage();
}
