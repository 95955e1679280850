// Our bitmap reader against Qt's QImageReader on the same bytes in the same
// run. Qt keeps 8-bit pictures as indexed images, so it is measured both as
// it reads them and converted to 32-bit RGB, the form our reader delivers.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <map>
#include <string>

#include "framework/bmp/bmp.h"
#include "test_pictures.h"

namespace {

using readerbench::Form;

void ours(benchmark::State& state, Form form)
{
    const std::vector<uint8_t>& file = readerbench::pictureFile(form);
    bmp::MemorySource source(file.data(), file.size());
    for (auto _ : state) {
        bmp::Result result = bmp::decode(source, bmp::Whole{});
        if (result.status != bmp::Status::ok)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(result.pixels.data.get());
    }
    // Items are pixels, so the items-per-second column reads as pixels per second, 12,000,000 to
    // an iteration.
    state.SetItemsProcessed(state.iterations() * readerbench::kWidth * readerbench::kHeight);
    state.counters["file_MB"] = double(file.size()) / 1e6;
}

QImage qtRead(const std::vector<uint8_t>& file)
{
    // fromRawData wraps the caller's bytes without copying them, so file must outlive bytes,
    // buffer and reader. All three are gone when the function returns; the image owns its pixels.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return reader.read();
}

void qt(benchmark::State& state, Form form, bool toRgb32)
{
    const std::vector<uint8_t>& file = readerbench::pictureFile(form);
    for (auto _ : state) {
        QImage image = qtRead(file);
        if (image.isNull())
            state.SkipWithError("Qt could not read the picture");
        // The conversion is inside the timed loop, so the qt_rgb32 figures cover reading and
        // converting together.
        if (toRgb32)
            image = image.convertToFormat(QImage::Format_RGB32);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * readerbench::kWidth * readerbench::kHeight);
}

// Whether a run stopped early, with no time worth comparing. Google Benchmark
// 1.8 replaced the run's error_occurred with skipped, which also counts a run
// skipped on purpose; the one that the library has decides.
template <typename RunResult>
bool endedEarly(const RunResult& run)
{
    if constexpr (requires { run.skipped; })
        return bool(run.skipped);
    else
        return run.error_occurred;
}

// Prints, after the usual table, how many times faster our reader is.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !endedEarly(run))
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nQt time / our time (above 1: ours is faster)\n");
        for (Form form : kForms) {
            const std::string name = readerbench::formName(form);
            const double our = times_["ours/" + name];
            if (our <= 0 || times_["qt/" + name] <= 0 || times_["qt_rgb32/" + name] <= 0)
                continue;
            std::printf("  %-16s  as Qt reads it %6.2fx   Qt then converted to RGB32 %6.2fx\n", name.c_str(),
                        times_["qt/" + name] / our, times_["qt_rgb32/" + name] / our);
        }
    }

    // main registers from this list and Finalize looks results up by it, so a form added here
    // takes part in both.
    static constexpr Form kForms[] = {Form::bgr24, Form::bitfields32, Form::bitfields32Bgr, Form::paletted8,
                                      Form::rle8};

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    for (Form form : RatioReporter::kForms) {
        const std::string name = readerbench::formName(form);
        // Fills the cache now, so that building the file falls into no benchmark's run.
        readerbench::pictureFile(form);
        // The three prefixes must match those Finalize looks up, or the ratio lines disappear.
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), ours, form)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("qt/" + name).c_str(), qt, form, false)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("qt_rgb32/" + name).c_str(), qt, form, true)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; whatever is left over is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
