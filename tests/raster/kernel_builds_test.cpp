// The baseline and the x86-64-v3 builds of the pixel kernels give the same
// pixels: the same frames, rendered by a program linked with each build
// forced, are compared picture by picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Pictures {
    int status = -1;
    std::vector<std::string> lines;
};

Pictures runKernelFrames(const std::string& program) {
    const std::string command = program + " " + SKYRAIL_GOLDEN_KEYS + " " + SKYRAIL_DATA_DIR;
    Pictures run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string text;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) run.lines.push_back(line);
    return run;
}

TEST(KernelBuilds, BaselineAndX86_64V3GiveTheSamePictures) {
    const Pictures wide = runKernelFrames(SKYRAIL_KERNEL_FRAMES_X86_64_V3);
    if (wide.status == 77) GTEST_SKIP() << (wide.lines.empty() ? "" : wide.lines.front());
    const Pictures baseline = runKernelFrames(SKYRAIL_KERNEL_FRAMES_BASELINE);
    ASSERT_EQ(baseline.status, 0);
    ASSERT_EQ(wide.status, 0);
    // The synthetic frame and a few hundred frames of the pass.
    ASSERT_GT(baseline.lines.size(), 300u);
    ASSERT_EQ(baseline.lines.size(), wide.lines.size());
    for (std::size_t i = 0; i < baseline.lines.size(); ++i) {
        ASSERT_EQ(baseline.lines[i], wide.lines[i]) << "first picture that differs";
    }
}

}  // namespace
