#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Desktop pieces that touch Qt never need a display here.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
