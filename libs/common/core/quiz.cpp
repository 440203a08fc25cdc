/*
 * Keeps one quiz file open for the whole process and steps through it in order. vcOpenUsageTest
 * consumes the count line, each vcGetUsageQt takes the next four lines, and vcCloseUsageTest ends
 * the run. gMutex guards gQuiz; readLine takes no lock itself and relies on its caller holding it.
 */
#include "core/quiz.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "core/strings.h"
#include "platform/canvas.h"
#include "platform/paths.h"

namespace {

constexpr int kLineBytes = 997;

std::mutex gMutex;
std::FILE* gQuiz = nullptr;

bool readLine(std::string& line) {
    char buffer[kLineBytes + 1];
    if (!gQuiz || !std::fgets(buffer, sizeof buffer, gQuiz)) return false;
    StrongRtrim(buffer);
    line = buffer;
    return true;
}

void setText(int handle, const std::string& text) {
    if (platform::canvas::Canvas* canvas = platform::canvas::canvasFor(handle)) canvas->drawText(0, 0, text);
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcOpenUsageTest(const char* path) {
    std::lock_guard lock(gMutex);
    if (gQuiz) std::fclose(gQuiz);
    gQuiz = path && *path ? platform::paths::openFile(path, "rb") : nullptr;
    if (!gQuiz) return -1;
    std::string line;
    if (!readLine(line)) return 0;
    // Text without a leading number gives 0. The file stays open, positioned at the first
    // question.
    return std::atoi(line.c_str());
}

CVN_EXPORT int CVN_STDCALL vcGetUsageQt(int questionWindow, int firstChoice, int secondChoice,
                                        int thirdChoice) {
    std::lock_guard lock(gMutex);
    std::string lines[4];
    // All four lines are read before anything is drawn, so an incomplete last group leaves the
    // canvases alone.
    for (std::string& line : lines)
        if (!readLine(line)) return -1;
    setText(questionWindow, lines[0]);
    const int windows[3] = {firstChoice, secondChoice, thirdChoice};
    int right = -1;
    for (int i = 0; i < 3; ++i) {
        const std::string& choice = lines[i + 1];
        if (!choice.empty() && choice[0] == '$') right = i;
        // The marker is dropped from the shown text. substr(1) would throw on an empty string, so
        // an empty choice is passed on as it is.
        setText(windows[i], choice.empty() ? choice : choice.substr(1));
    }
    return right;
}

CVN_EXPORT int CVN_STDCALL vcCloseUsageTest() {
    std::lock_guard lock(gMutex);
    if (!gQuiz) return -1;
    int result = std::fclose(gQuiz);
    gQuiz = nullptr;
    return result;
}
