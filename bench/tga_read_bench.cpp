// Reading and converting a 512 × 512 TGA of 32 and of 24 bits, against stb_image
// loading the same file and against a plain fread of its bytes (the floor).
// Prints each time, then the loader's ratio to both.
#include "tga_bytes.h"
#include "tga_reading.h"

#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The depth is part of the name, so the 32-bit and 24-bit samples stand side by side until the
// benchmarks run.
std::string writeSample(int depth) {
    std::string path = "/tmp/palvane-bench-" + std::to_string(depth) + ".tga";
    TgaFields fields;
    fields.width = fields.height = 512;
    fields.depth = static_cast<std::uint8_t>(depth);
    std::vector<unsigned char> bytes = tgaFile(fields);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

// Opening, closing and freeing are timed as well, as they are in the two benchmarks it is compared
// with. The pixels are the caller's to release with free.
void ourLoader(benchmark::State& state, std::string path) {
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        TgaImage image;
        if (readTgaImage(file, &image) != Loaded) state.SkipWithError("not loaded");
        std::fclose(file);
        // Makes the result count as used, so that the optimiser cannot drop work whose pixels
        // nobody reads.
        benchmark::DoNotOptimize(image.pixels);
        std::free(image.pixels);
    }
}

void stbImage(benchmark::State& state, std::string path) {
    for (auto _ : state) {
        int w, h, n;
        // The last 0 asks for the file's own channel count, so 24-bit pixels are not widened to
        // four bytes.
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 0);
        if (pixels == nullptr) state.SkipWithError("stb_image refused the file");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}

// Allocates its block in each pass, so that the floor bears the cost of fresh memory as a loader
// does.
void plainRead(benchmark::State& state, std::string path, std::size_t size) {
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        auto* block = static_cast<unsigned char*>(std::malloc(size));
        // Steps over the 18-byte TGA header, so that only what follows it is read.
        std::fseek(file, 18, SEEK_SET);
        if (std::fread(block, 1, size, file) != size) state.SkipWithError("short read");
        std::fclose(file);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}

// Keeps each run's time per iteration by name, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        // A later report overwrites an earlier one of the same name. With repetitions the
        // aggregates follow the single runs, so the median is what stays; other aggregates, such
        // as the mean, are passed over.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The names built here are the keys looked up for the ratios below, so both must change
    // together. The size for fread is 512 * 512 * 32 / 8 = 1048576 bytes, or 786432 at 24 bits.
    for (int depth : {32, 24}) {
        std::string path = writeSample(depth), bits = std::to_string(depth);
        benchmark::RegisterBenchmark(("loader/" + bits).c_str(), ourLoader, path);
        benchmark::RegisterBenchmark(("stb_image/" + bits).c_str(), stbImage, path);
        benchmark::RegisterBenchmark(("fread/" + bits).c_str(), plainRead, path, std::size_t(512 * 512 * depth / 8));
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* bits : {"32", "24"}) {
        double ours = reporter.nanoseconds[std::string("loader/") + bits];
        double stb = reporter.nanoseconds[std::string("stb_image/") + bits];
        double floor = reporter.nanoseconds[std::string("fread/") + bits];
        // Looking up a missing name yields 0, as when a filter on the command line left that
        // benchmark out; no ratio is printed then, and nothing is divided by zero.
        if (ours <= 0 || stb <= 0 || floor <= 0) continue;
        std::printf("%s bits: loader / fread = %.2f (goal <= 1.3), loader / stb_image = %.2f (goal < 1)\n", bits,
                    ours / floor, ours / stb);
    }
    return 0;
}
