/*
 * Carries calls from Qt code into the dialogs library. Each wrapper turns its QString arguments
 * into ANSI strings that live until the export returns, then calls the export with the type
 * declared in the library's header. All wrappers share one Library object, so the file is opened
 * once and each looked-up address is kept. An optional result is empty only when the export cannot
 * be bound, while the library's own failures arrive as ordinary numbers. The practice dialogs keep
 * their selection inside the library, so an Init call must come before the matching LoadAndShow
 * call.
 */
#include "ui/bindings/lexpad2013.h"

#include <array>
#include <cstdint>

#include "lexpad_exports.h"
#include "notebook_exports.h"
#include "popup_exports.h"
#include "practice_exports.h"
#include "summary_exports.h"

namespace bindings::lexpad {

// The local static is built on the first call, and building it only stores the name. The library
// is opened when the first symbol is looked up.
Library& library() {
    static Library instance("liblexpad2013.so");
    return instance;
}

std::optional<int> bcEcDict_Open(const QString& indexFile, const QString& dataFile) {
    const std::string index = toAnsi(indexFile), data = toAnsi(dataFile);
    return CVN_CALL_EXPORT(library(), bcEcDict_Open, index.c_str(), data.c_str());
}

// The export has no result, so true means only that the call was made, not that the dictionary was
// set up.
bool bcNoteDictInitEx(int soundCentre, int dictionarySlot, const QString& appName, const QString& dataFolder,
                      int userSoundMode) {
    const std::string app = toAnsi(appName), folder = toAnsi(dataFolder);
    return CVN_CALL_EXPORT(library(), bcNoteDictInitEx, soundCentre, dictionarySlot, app.c_str(),
                           folder.c_str(), userSoundMode);
}

bool bcNoteDict_SetHelpFile(const QString& helpFile) {
    const std::string ansi = toAnsi(helpFile);
    return CVN_CALL_EXPORT(library(), bcNoteDict_SetHelpFile, ansi.c_str());
}

bool bcNote_Close() {
    return CVN_CALL_EXPORT(library(), bcNote_Close);
}

std::optional<SavedWord> bcDictDll_GetSavedWord() {
    // The library fills at most the documented sizes; the extra room and the
    // forced terminators guard against a text that fills its buffer exactly.
    std::array<char, 100 + 2> word{};
    std::array<char, 400 + 2> meaning{};
    std::array<char, 100 + 2> phonetic{};
    // This tests only whether the export could be bound. A call that fills nothing still gives a
    // SavedWord, with three empty texts.
    if (!CVN_CALL_EXPORT(library(), bcDictDll_GetSavedWord, word.data(), meaning.data(), phonetic.data()))
        return std::nullopt;
    // The last elements are 101, 401 and 101. A word of exactly 100 bytes keeps bytes 0 to 99 and
    // already ends at the zeroed byte 100. The sizes count ANSI bytes, so a two-byte Chinese
    // character uses up two of them.
    word.back() = meaning.back() = phonetic.back() = '\0';
    return SavedWord{fromAnsi(word.data()), fromAnsi(meaning.data()), fromAnsi(phonetic.data())};
}

bool bcNote_AddWord(const QString& indexPath, const QString& dataPath, const SavedWord& word,
                    const QString& source, const QString& example, int flag) {
    const std::string index = toAnsi(indexPath), data = toAnsi(dataPath), w = toAnsi(word.word),
                      meaning = toAnsi(word.meaning), phonetic = toAnsi(word.phonetic), src = toAnsi(source),
                      ex = toAnsi(example);
    // Seven of these arguments are plain strings, so the compile-time check cannot notice two of
    // them swapped. Keep them in the order of the export's declaration.
    return CVN_CALL_EXPORT(library(), bcNote_AddWord, index.c_str(), data.c_str(), w.c_str(), meaning.c_str(),
                           phonetic.c_str(), src.c_str(), ex.c_str(), flag);
}

// --- The players' panes: pop-up dictionary and notebook -------------------------

std::optional<int> bcEcDict_PopSearchWnd(int hostWindow, int slot, const QString& word, const QRect& wordRect,
                                         const QString& ownMeaning, int showSaveWord, int showSaveMeaning) {
    const std::string w = toAnsi(word), m = toAnsi(ownMeaning);
    // The rectangle crosses as position and size, not as two corners: QRect(10, 20, 30, 40) is
    // sent as 10, 20, 30, 40, although its right() is 39. A null or empty ownMeaning is sent as a
    // null pointer, not as an empty string.
    return CVN_CALL_EXPORT(library(), bcEcDict_PopSearchWnd, static_cast<std::int32_t>(hostWindow), slot,
                           w.c_str(), wordRect.x(), wordRect.y(), wordRect.width(), wordRect.height(),
                           ownMeaning.isEmpty() ? nullptr : m.c_str(), showSaveWord, showSaveMeaning);
}

// The button name is passed on as it is, without toAnsi, so it must already be in the bytes the
// library expects.
bool bcEcDict_ShowButton(const char* button, int visible) {
    return CVN_CALL_EXPORT(library(), bcEcDict_ShowButton, button, visible);
}

std::optional<int> bcNote_LoadEx(int hostWindow, const QString& indexPath, const QString& dataPath,
                                 const QString& appName, int left, int top) {
    const std::string i = toAnsi(indexPath), d = toAnsi(dataPath), a = toAnsi(appName);
    // Callers choose only left and top; the last four arguments are fixed here.
    return CVN_CALL_EXPORT(library(), bcNote_LoadEx, static_cast<std::int32_t>(hostWindow), i.c_str(),
                           d.c_str(), a.c_str(), left, top, -1, -1, 0, static_cast<const char*>(nullptr));
}

bool bcNote_ShowButton(const char* part, int visible) {
    return CVN_CALL_EXPORT(library(), bcNote_ShowButton, part, visible);
}

std::optional<int> bcNote_ShowModal() {
    return CVN_CALL_EXPORT(library(), bcNote_ShowModal);
}

namespace {

// The practice dialogs' Init exports share one declaration: book, first, count, notebook.
template <typename Declared>
std::optional<int> callInit(Export<Declared> init, const QString& book, int first, int count,
                            const QString& notebook) {
    // Only exports that take exactly book, first, count and notebook fit this helper. One with an
    // extra number, such as bcShuffleRecite_InitEx, does not compile through it and needs its own
    // wrapper.
    const std::string b = toAnsi(book), n = toAnsi(notebook);
    return init(library(), b.c_str(), first, count, n.c_str());
}
}  // namespace

std::optional<int> bcSpell_Init(const QString& book, int first, int count, const QString& notebook) {
    return callInit(CVN_EXPORT_OF(bcSpell_Init), book, first, count, notebook);
}

std::optional<int> bcSpell_InitWithSelection(const QString& book, int first, int count,
                                             const QString& notebook, int lowestDegree) {
    const std::string b = toAnsi(book), n = toAnsi(notebook);
    return CVN_CALL_EXPORT(library(), bcSpell_InitWithSelection, b.c_str(), first, count, n.c_str(),
                           lowestDegree);
}

std::optional<int> bcShuffleRecite_InitEx(const QString& book, int first, int count, int limit,
                                          const QString& notebook) {
    const std::string b = toAnsi(book), n = toAnsi(notebook);
    // The limit goes before the notebook, whereas bcSpell_InitWithSelection puts its extra number
    // last. Swapping first, count and limit would still compile.
    return CVN_CALL_EXPORT(library(), bcShuffleRecite_InitEx, b.c_str(), first, count, limit, n.c_str());
}

std::optional<int> bcSpeak_Init(const QString& book, int first, int count, const QString& notebook) {
    return callInit(CVN_EXPORT_OF(bcSpeak_Init), book, first, count, notebook);
}

std::optional<int> bcBrowse_Init(const QString& book, int first, int count, const QString& notebook) {
    return callInit(CVN_EXPORT_OF(bcBrowse_Init), book, first, count, notebook);
}

// No book or range is passed: the dialog runs on what the preceding bcSpell_Init or
// bcSpell_InitWithSelection selected.
std::optional<int> bcSpell_LoadAndShowNoDegree(int speech) {
    return CVN_CALL_EXPORT(library(), bcSpell_LoadAndShowNoDegree, speech);
}

std::optional<int> bcShuffleRecite_LoadAndShowNoDegree(int speech) {
    return CVN_CALL_EXPORT(library(), bcShuffleRecite_LoadAndShowNoDegree, speech);
}

std::optional<int> bcSpeak_LoadAndShow() {
    return CVN_CALL_EXPORT(library(), bcSpeak_LoadAndShow);
}
std::optional<int> bcBrowse_LoadAndShow() {
    return CVN_CALL_EXPORT(library(), bcBrowse_LoadAndShow);
}
std::optional<int> bcTestWmPlayer() {
    return CVN_CALL_EXPORT(library(), bcTestWmPlayer);
}
std::optional<int> bcSpell_IfSentenceChanged() {
    return CVN_CALL_EXPORT(library(), bcSpell_IfSentenceChanged);
}
std::optional<int> bcShuffleRecite_IfSentenceChanged() {
    return CVN_CALL_EXPORT(library(), bcShuffleRecite_IfSentenceChanged);
}
std::optional<int> bcSpeak_IfSentenceChanged() {
    return CVN_CALL_EXPORT(library(), bcSpeak_IfSentenceChanged);
}

std::optional<int> bcWordSummary_Init(const QString& book, int first, int count, int kind,
                                      const QString& index, const QString& data) {
    const std::string b = toAnsi(book), i = toAnsi(index), d = toAnsi(data);
    // The index and data paths name the files to be written; bcWordSummary_LoadAndShowEx2 takes
    // the same pair afterwards.
    return CVN_CALL_EXPORT(library(), bcWordSummary_Init, b.c_str(), first, count, kind, i.c_str(),
                           d.c_str());
}

std::optional<int> bcWordSummary_LoadAndShowEx2(const QString& index, const QString& data,
                                                const QString& application, int scriptMode,
                                                const QString& dictIndex, const QString& dictData) {
    const std::string i = toAnsi(index), d = toAnsi(data), a = toAnsi(application), di = toAnsi(dictIndex),
                      dd = toAnsi(dictData);
    // The summary's files come first and the dictionary's files fourth and fifth in the wrapper's
    // own order of strings; all are plain strings, so a mix-up would compile. The last two
    // arguments are fixed here.
    return CVN_CALL_EXPORT(library(), bcWordSummary_LoadAndShowEx2, i.c_str(), d.c_str(), a.c_str(),
                           static_cast<std::int32_t>(scriptMode), di.c_str(), dd.c_str(), "", 0.0);
}

}  // namespace bindings::lexpad
