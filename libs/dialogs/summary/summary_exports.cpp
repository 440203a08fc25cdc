/*
 * Gives a host program C-style entry points for making a summary and for showing it in the
 * playback window. Building passes straight to the summary builder and turns its outcome into a
 * code and, where needed, a message. The show functions differ in the dictionary they choose and
 * share one helper, which creates the window, loads it, runs it modally and deletes it.
 */
#include "summary_exports.h"

#include <QString>

#include <filesystem>

#include "platform/paths.h"

#include "ansi_text.h"
#include "library_state.h"
#include "platform/codepage.h"
#include "settings_store.h"
#include "shared_services.h"
#include "summary_builder.h"
#include "word_summary_form.h"

using platform::codepage::fromC;

CVN_EXPORT int CVN_STDCALL bcWordSummary_Init(const char* bookPath, int firstSentence, int count, int kind,
                                              const char* indexPath, const char* dataPath) {
    using lexpad::SummaryBuild;
    // Each pointer is copied into a string of its own before the builder runs.
    const SummaryBuild result =
        lexpad::buildWordSummary(std::string(fromC(bookPath)), firstSentence, count, kind,
                                 std::string(fromC(indexPath)), std::string(fromC(dataPath)));
    switch (result) {
        case SummaryBuild::Written:
            return 0;
        case SummaryBuild::BookUnreadable:
            return -1;  // the calling player shows its own hint
        case SummaryBuild::NoWords:
            lexpad::ShowMessageText(lexpad::toAnsi(QString::fromUtf8("没有可以联动的单词")));
            return -1;
        case SummaryBuild::WriteFailed:
            lexpad::ShowMessageText(lexpad::toAnsi(QString::fromUtf8("文件写错误，无法联动")));
            return -1;
    }
    // Reached only by a value outside the listed results; it counts as a failure.
    return -1;
}

CVN_EXPORT void CVN_STDCALL bcWordSummary_SetUserSndPath(const char* first, const char* second) {
    lexpad::LibraryState& state = lexpad::libraryState();
    state.userSoundPaths[0] = std::string(fromC(first));
    state.userSoundPaths[1] = std::string(fromC(second));
}

namespace {

int showSummary(const char* indexPath, const char* dataPath, const char* applicationName, int scriptMode,
                const std::string& dictIndex, const std::string& dictData) {
    // Must be set before the window is made: its constructor reads the interval and the play
    // counts under this application name.
    lexpad::libraryState().applicationName = std::string(fromC(applicationName));
    auto* window = new lexpad::TWordSummaryForm();
    // The dictionary comes before the summary file, because loading the file at once looks up and
    // plays the first word. A dictionary that does not open is not fatal; the words then show
    // without meaning and phonetics.
    window->OpenSummaryDictionary(dictIndex, dictData);
    window->setScriptMode(scriptMode);
    if (window->LoadSummaryFile(std::string(fromC(indexPath)), std::string(fromC(dataPath))) == -1) {
        // Closing releases the dictionary and the files before the window is deleted.
        window->close();
        delete window;
        return -1;
    }
    const int result = window->exec();
    // Freed here, once every handler of the window has returned.
    delete window;
    return result;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL bcWordSummary_LoadAndShow(const char* indexPath, const char* dataPath,
                                                     const char* applicationName) {
    return showSummary(indexPath, dataPath, applicationName, 0, "dictmp3small.idx", "dictmp3small.lib");
}

CVN_EXPORT int CVN_STDCALL bcWordSummary_LoadAndShowEx(const char* indexPath, const char* dataPath,
                                                       const char* applicationName, std::int32_t scriptMode) {
    // The setting is joined as it stands, without adding a separator: "C:\App\" gives
    // "C:\App\dictlib\", and an empty setting gives a folder relative to the current one.
    const std::string folder = lexpad::ReadTamrikSetting("InstallPath", "") + "dictlib\\";
    std::string index = folder + "cvndictec.idx", data = folder + "cvndictec.lib";
    std::error_code error;
    // The index file decides for the pair: if it is not a regular file, both names fall back
    // together, so an index is never combined with the other dictionary's data.
    if (!std::filesystem::is_regular_file(platform::paths::fromAnsi(index), error)) {
        index = "dictmp3small.idx";
        data = "dictmp3small.lib";
    }
    const int result = showSummary(indexPath, dataPath, applicationName, scriptMode, index, data);
    // Every result of the window other than -1 is reported as 1, unlike in the two sibling
    // functions, which pass it on unchanged.
    return result == -1 ? -1 : 1;
}

CVN_EXPORT int CVN_STDCALL bcWordSummary_LoadAndShowEx2(const char* indexPath, const char* dataPath,
                                                        const char* applicationName, std::int32_t scriptMode,
                                                        const char* dictIndexPath, const char* dictDataPath,
                                                        const char*, double) {
    return showSummary(indexPath, dataPath, applicationName, scriptMode, std::string(fromC(dictIndexPath)),
                       std::string(fromC(dictDataPath)));
}
