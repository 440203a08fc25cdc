/*
 * Lets a host drive one notebook window through plain C calls. The load calls all end in load(),
 * which builds the window, fills it and registers it in two shared places: the window pointer and
 * the notebookLoaded flag. Most other calls reach the window through loaded() and do nothing while
 * it gives null; adding a word then writes to the files instead.
 */
#include "notebook_exports.h"

#include <QGuiApplication>
#include <QScreen>
#include <string>

#include "ansi_text.h"
#include "library_state.h"
#include "notebook_file.h"
#include "notebook_form.h"
#include "platform/codepage.h"
#include "platform/ui/windowservices.h"

namespace {

namespace cp = platform::codepage;
using lexpad::TSuperNotebookForm;

// The window while the notebook is loaded; the exports that act on it do nothing otherwise.
TSuperNotebookForm* loaded() {
    // The flag is checked before the pointer, and callers still test the result, since the pointer
    // can be null while the flag is set.
    return lexpad::libraryState().notebookLoaded ? lexpad::loadedNotebookWindow() : nullptr;
}

// The window is registered only after its words are loaded, so a failed load leaves both the flag
// and the pointer as they were.
int load(std::int32_t hostWindow, const char* indexPath, const char* dataPath, const char* applicationName,
         int left, int top, const char* filter, bool show) {
    lexpad::LibraryState& state = lexpad::libraryState();
    if (state.notebookLoaded) {
        // A second load ignores its paths, filter and position; at most it brings up the window
        // that is already there.
        if (show)
            if (TSuperNotebookForm* window = loaded()) window->show();
        return 0;
    }
    if (!platform::ui::hasGui() || !indexPath) return -1;
    auto* window = new TSuperNotebookForm(hostWindow);
    (void)applicationName;  // the window reads its options under "MiniPopDict"
    if (window->LoadNotebook(std::string(cp::fromC(indexPath)), dataPath, filter) <= 0) {
        window->close();  // reports its closing to the host like every close
        return -1;
    }
    window->RefreshRows();
    window->ShowPosition();
    // Each coordinate is handled alone: when not showing, left -1 and top 40 change only the
    // height on screen. When showing, -1 is an ordinary coordinate and is used as given.
    if (show || left != -1) window->move(left, window->y());
    if (show || top != -1) window->move(window->x(), top);
    // Pointer first, then flag, then show(): code that runs during showing already finds the
    // window through loaded().
    lexpad::setLoadedNotebookWindow(window);
    state.notebookLoaded = true;
    if (show) window->show();
    return 1;
}

}  // namespace

// Loads without showing, so bcNote_Show or bcNote_ShowModal has to follow. The three unnamed
// numbers are ignored.
CVN_EXPORT int CVN_STDCALL bcNote_LoadEx(std::int32_t hostWindow, const char* indexPath, const char* dataPath,
                                         const char* applicationName, int left, int top, int, int, int,
                                         const char* filter) {
    return load(hostWindow, indexPath, dataPath, applicationName, left, top, filter, false);
}

CVN_EXPORT int CVN_STDCALL bcNote_Load(std::int32_t hostWindow, const char* indexPath, const char* dataPath,
                                       const char* applicationName, int left, int top, int flag) {
    // The null filter means that no source filter is parsed for this notebook.
    return bcNote_LoadEx(hostWindow, indexPath, dataPath, applicationName, left, top, -1, -1, flag & 0xFF,
                         nullptr);
}

CVN_EXPORT int CVN_STDCALL bcNote_LoadAndShowEx(std::int32_t hostWindow, const char* indexPath,
                                                const char* dataPath, const char* applicationName, int left,
                                                int top, int, int, int, const char* filter) {
    // With show set, a return of 0 can still mean that the earlier window has been brought up.
    return load(hostWindow, indexPath, dataPath, applicationName, left, top, filter, true);
}

CVN_EXPORT int CVN_STDCALL bcNote_LoadAndShow(std::int32_t hostWindow, const char* indexPath,
                                              const char* dataPath, const char* applicationName, int left,
                                              int top, int flag) {
    return bcNote_LoadAndShowEx(hostWindow, indexPath, dataPath, applicationName, left, top, -1, -1,
                                flag & 0xFF, nullptr);
}

CVN_EXPORT void CVN_STDCALL bcNote_Show() {
    if (TSuperNotebookForm* window = loaded()) window->show();
}

// Blocks until the window is closed and returns the result of exec(), or 0 at once when nothing is
// loaded.
CVN_EXPORT int CVN_STDCALL bcNote_ShowModal() {
    TSuperNotebookForm* window = loaded();
    if (!window) return 0;
    // The available area leaves out task bars and the like. For an area of 1000 x 700 at the
    // origin and a window of 400 x 300, the centres (499, 349) and (199, 149) put the corner at
    // (300, 200).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    return window->exec();
}

CVN_EXPORT void CVN_STDCALL bcNote_ShowButton(const char* name, int visible) {
    // Only the low byte counts as the flag, so 1 shows the button while 0 and 256 hide it.
    if (TSuperNotebookForm* window = loaded())
        window->ShowButtonByName(std::string(cp::fromC(name)), (visible & 0xFF) != 0);
}

CVN_EXPORT void CVN_STDCALL bcNote_SetCaption(const char* caption) {
    if (TSuperNotebookForm* window = loaded()) window->setCaptionText(lexpad::fromAnsi(cp::fromC(caption)));
}

CVN_EXPORT void CVN_STDCALL bcNote_AddWord(const char* indexPath, const char* dataPath, const char* word,
                                           const char* meaning, const char* phonetics, const char* source,
                                           const char* extra, int) {
    const std::string text[] = {std::string(cp::fromC(word)), std::string(cp::fromC(meaning)),
                                std::string(cp::fromC(phonetics)), std::string(cp::fromC(source)),
                                std::string(cp::fromC(extra))};
    // A loaded window takes the word whatever paths were passed, so its list and its open files
    // stay in step with the addition.
    if (TSuperNotebookForm* window = loaded()) {
        window->AddWord(text[0], text[1], text[2], text[3], text[4], true);
        return;
    }
    if (!indexPath) return;
    // This object holds no data file open, so AppendRecord opens and closes both files itself. The
    // final true asks for firstLineOnly encoding.
    lexpad::NotebookFile notebook;
    notebook.SetFileNames(cp::fromC(indexPath), dataPath);
    if (notebook.AppendRecord(text[0], text[1], text[2], text[3], text[4], true) < 0)
        lexpad::tellWordNotAdded();
}

CVN_EXPORT void CVN_STDCALL bcNote_CancelOnTop() {
    if (TSuperNotebookForm* window = loaded()) window->CancelOnTop();
}

CVN_EXPORT void CVN_STDCALL bcNote_RestoreOnTop() {
    if (TSuperNotebookForm* window = loaded()) window->RestoreOnTop();
}

CVN_EXPORT void CVN_STDCALL bcNote_MatchWithSrc(int sourceNumber, int) {
    if (TSuperNotebookForm* window = loaded()) window->MatchWithSource(sourceNumber);
}

CVN_EXPORT void CVN_STDCALL bcNote_Close() {
    // Goes by the pointer alone, not the flag, and clears it after closing so that loaded() cannot
    // hand out a window that is gone.
    if (TSuperNotebookForm* window = lexpad::loadedNotebookWindow()) window->close();
    lexpad::setLoadedNotebookWindow(nullptr);
}

CVN_EXPORT void CVN_STDCALL bcNote_UnloadForm() {
    // Unlike bcNote_Close, this needs the flag as well as the pointer before it acts.
    if (loaded()) bcNote_Close();
}

CVN_EXPORT void CVN_STDCALL bcNote_ChangeRange(int, int) {}

CVN_EXPORT void CVN_STDCALL bcNote_MatchWithCaller(int) {}
