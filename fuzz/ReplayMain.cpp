// Runs a fuzz target once on every file named on the command line and on every file under
// each folder named there, so the normal build replays the seed corpus as a test.
//     fuzz_<target> [--skip=known_failures.txt] <file or folder>...
// Inputs listed in the --skip file (as <target>/<name>) are named but not run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

// The first word of each line that is not blank or a comment.
std::vector<std::string> readList(const char* path) {
    std::vector<std::string> entries;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    std::string line;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        entries.push_back(line.substr(start, line.find_first_of(" \t\r", start) - start));
    }
    return entries;
}

bool listed(const fs::path& file, const std::vector<std::string>& entries) {
    const std::string p = file.generic_string();
    return std::any_of(entries.begin(), entries.end(), [&](const std::string& e) {
        return p.size() > e.size() && p.compare(p.size() - e.size(), e.size(), e) == 0 &&
               p[p.size() - e.size() - 1] == '/';
    });
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    std::vector<std::string> skip;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).starts_with("--skip=")) {
            skip = readList(argv[i] + 7);
            continue;
        }
        const fs::path arg(argv[i]);
        if (fs::is_directory(arg)) {
            for (const auto& e : fs::recursive_directory_iterator(arg))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(arg);
        }
    }
    std::sort(files.begin(), files.end());
    size_t run = 0;
    for (const fs::path& f : files) {
        if (listed(f, skip)) {
            std::printf("%s: known failure, not run\n", f.c_str());
            continue;
        }
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", f.c_str());
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Named first, so a crash shows which input it was.
        std::printf("%s (%zu bytes)\n", f.c_str(), bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++run;
    }
    std::printf("%zu inputs run\n", run);
    // Nothing run means a wrong path, not a pass.
    return run == 0 ? 1 : 0;
}
