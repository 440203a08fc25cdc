// The exports of the dialogs library liblexpad2013.so that start-up, the
// toolkit's windows and the main window's message handlers call.
#pragma once

#include <QRect>
#include <QString>

#include <optional>

#include "ui/bindings/library.h"

namespace bindings::lexpad {

Library& library();

std::optional<int> bcEcDict_Open(const QString& indexFile, const QString& dataFile);
bool bcNoteDictInitEx(int soundCentre, int dictionarySlot, const QString& appName, const QString& dataFolder,
                      int userSoundMode);
bool bcNoteDict_SetHelpFile(const QString& helpFile);
bool bcNote_Close();

struct SavedWord {
    QString word, meaning, phonetic;
};
// The word the dictionary pop-up saved last (buffers of 100, 400 and 100 characters).
std::optional<SavedWord> bcDictDll_GetSavedWord();
// The library says itself when the word could not be stored; false only when it cannot be bound.
bool bcNote_AddWord(const QString& indexPath, const QString& dataPath, const SavedWord& word,
                    const QString& source, const QString& example, int flag);

// --- The players' panes: pop-up dictionary and notebook -------------------------

// Opens the pop-up on the word's screen rectangle (modal); ownMeaning empty = none.
std::optional<int> bcEcDict_PopSearchWnd(int hostWindow, int slot, const QString& word, const QRect& wordRect,
                                         const QString& ownMeaning, int showSaveWord, int showSaveMeaning);
bool bcEcDict_ShowButton(const char* button, int visible);
std::optional<int> bcNote_LoadEx(int hostWindow, const QString& indexPath, const QString& dataPath,
                                 const QString& appName, int left, int top);
bool bcNote_ShowButton(const char* part, int visible);
std::optional<int> bcNote_ShowModal();

// The practice exercises: an Init call selects sentences of a book (the number
// selected, -1 when the book does not open), a LoadAndShow call runs the dialog
// on them, IfSentenceChanged tells whether records were written back.
std::optional<int> bcSpell_Init(const QString& book, int first, int count, const QString& notebook);
std::optional<int> bcSpell_InitWithSelection(const QString& book, int first, int count,
                                             const QString& notebook, int lowestDegree);
std::optional<int> bcShuffleRecite_InitEx(const QString& book, int first, int count, int limit,
                                          const QString& notebook);
std::optional<int> bcSpeak_Init(const QString& book, int first, int count, const QString& notebook);
std::optional<int> bcBrowse_Init(const QString& book, int first, int count, const QString& notebook);
std::optional<int> bcSpell_LoadAndShowNoDegree(int speech);
std::optional<int> bcShuffleRecite_LoadAndShowNoDegree(int speech);
std::optional<int> bcSpeak_LoadAndShow();
std::optional<int> bcBrowse_LoadAndShow();
std::optional<int> bcTestWmPlayer();
std::optional<int> bcSpell_IfSentenceChanged();
std::optional<int> bcShuffleRecite_IfSentenceChanged();
std::optional<int> bcSpeak_IfSentenceChanged();

// Word-sentence linkage: the summary of the range's marked words (kind 2 key and
// new words, 1 key words, 0 new words) into two files (0 written, -1 not), then
// the modal linked playback window on them with the dictionary given.
std::optional<int> bcWordSummary_Init(const QString& book, int first, int count, int kind,
                                      const QString& index, const QString& data);
std::optional<int> bcWordSummary_LoadAndShowEx2(const QString& index, const QString& data,
                                                const QString& application, int scriptMode,
                                                const QString& dictIndex, const QString& dictData);

}  // namespace bindings::lexpad
