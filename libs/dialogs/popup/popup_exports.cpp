/*
 * Offers the pop-up dictionary to a host program as exported calls. A search call turns the slot
 * into a handle, looks the word up, fills the caller's buffers and then stays in the modal window
 * until it closes. Meanwhile the host can reach that window through the button and saved-word
 * calls, which find it with openPopupWindow.
 */
#include "popup_exports.h"

#include <QRect>
#include <string>

#include "dict/ec_dict_exports.h"
#include "dict_slots.h"
#include "mini_main_form.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windowservices.h"

namespace {

namespace cp = platform::codepage;

constexpr std::size_t kLookupBuffer = 6000;

// The initial values describe a miss, so lookUp can return at any point before a hit without
// setting anything more than the word.
struct Lookup {
    int result = -1;
    std::string word;
    std::string phonetics = "[]";
    std::string meaning;
};

// A slot that names no open dictionary (outside 1..19, free, or none at all)
// finds nothing: the window still opens, with "[]" and no meaning.
Lookup lookUp(int handle, const char* word) {
    Lookup found;
    found.word = cp::fromC(word);
    if (handle < 1 || !word) return found;
    std::string buffer = found.word;
    buffer.resize(std::max(buffer.size() + 1, kLookupBuffer), '\0');
    // The third argument is 1 here but 0 in teWordEnter. The entry found may have another headword
    // than the word asked for, so the headword is read back below and replaces it.
    if (vcEcDict_Search(handle, buffer.data(), 1, 0) != 1) return found;
    found.result = 1;
    std::string meaning(kLookupBuffer, '\0');
    std::string phonetics(kLookupBuffer, '\0');
    vcEcDict_GetMeanOrPron(handle, meaning.data(), phonetics.data());
    char headword[kLookupBuffer] = {};
    vcEcDict_GetResultWord(handle, headword);
    found.meaning = meaning.c_str();
    found.phonetics = phonetics.c_str();
    found.word = headword;
    return found;
}

void openWindow(const Lookup& found, std::int32_t hostWindow, int handle, const char* word, QRect wordRect,
                const char* ownMeaning, int showSaveWord, int showSaveMeaning) {
    // Without a GUI no window is made, but the caller still gets its texts and result.
    if (!platform::ui::hasGui()) return;
    // There is no delete because the window frees itself on closing. The order below matters: the
    // dictionary meaning goes before the own meaning that may fall back to it, both before the
    // colouring, and the word's rectangle before the placing.
    auto* window = new lexpad::TMiniMainForm();
    window->setHostWindow(hostWindow);
    window->setCurrentWord(found.word);
    window->setPhonetics(found.phonetics);
    window->setDictionaryMeaning(found.meaning);
    window->setClickedWord(std::string(cp::fromC(word)));
    window->setOwnMeaning(std::string(cp::fromC(ownMeaning)));
    window->ColourMeaningLabels();
    // Only the low byte of the flag counts: 0x100 hides the button and 0x101 shows it.
    window->ShowButtonByName("btSaveMean", (showSaveMeaning & 0xFF) != 0);
    window->ShowButtonByName("btSaveWord", (showSaveWord & 0xFF) != 0);
    window->setDictionaryHandle(handle);
    window->setWordRect(wordRect);
    window->PlaceAtWord();
    window->showModalAtWord();
}

int popSearch(std::int32_t hostWindow, int slot, const char* word, QRect wordRect, const char* ownMeaning,
              int showSaveWord, int showSaveMeaning, char* wordOut, char* meaningOut, char* phoneticsOut) {
    Lookup found;
    const int handle = lexpad::dictionaryHandleOfSlot(slot);
    {
        // The inner block ends the busy cursor before the modal window opens.
        platform::ui::BusyCursor busy;
        found = lookUp(handle, word);
    }
    // The buffers are filled before the window opens, so they hold the first look-up and not words
    // typed later. The limits passed are 100, 600 and 200, and the caller's buffers must match
    // them.
    cp::copyToBuffer(wordOut, 100, found.word);
    cp::copyToBuffer(meaningOut, 600, found.meaning);
    cp::copyToBuffer(phoneticsOut, 200, found.phonetics);
    openWindow(found, hostWindow, handle, word, wordRect, ownMeaning, showSaveWord, showSaveMeaning);
    return found.result;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL bcEcDict_PopSearchWnd(std::int32_t hostWindow, int slot, const char* word,
                                                 int left, int top, int width, int height,
                                                 const char* ownMeaning, int showSaveWord,
                                                 int showSaveMeaning) {
    return popSearch(hostWindow, slot, word, QRect(left, top, width, height), ownMeaning, showSaveWord,
                     showSaveMeaning, nullptr, nullptr, nullptr);
}

CVN_EXPORT int CVN_STDCALL bcEcDict_PopSearchWndEx(std::int32_t hostWindow, int slot, const char* word,
                                                   int left, int top, int width, int height,
                                                   const char* ownMeaning, int showSaveWord,
                                                   int showSaveMeaning, char* wordOut, char* meaningOut,
                                                   char* phoneticsOut) {
    // The result of the search is not passed on: this returns 1 after a miss too, and the caller
    // sees a miss in the buffers, as "[]" and an empty meaning.
    popSearch(hostWindow, slot, word, QRect(left, top, width, height), ownMeaning, showSaveWord,
              showSaveMeaning, wordOut, meaningOut, phoneticsOut);
    return 1;
}

CVN_EXPORT void CVN_STDCALL bcEcDict_ShowButton(const char* buttonName, int visible) {
    // With no window open the call has no effect.
    if (lexpad::TMiniMainForm* window = lexpad::openPopupWindow())
        window->ShowButtonByName(std::string(cp::fromC(buttonName)), (visible & 0xFF) != 0);
}

CVN_EXPORT void CVN_STDCALL bcDictDll_GetSavedWord(char* word, char* meaning, char* phonetics) {
    // The host should call this while it handles a save message. Once the window has closed the
    // slot is empty, and the three texts come back empty.
    const lexpad::TMiniMainForm* window = lexpad::openPopupWindow();
    cp::copyToBuffer(word, 100, window ? window->savedWord() : std::string());
    cp::copyToBuffer(meaning, 400, window ? window->savedMeaning() : std::string());
    cp::copyToBuffer(phonetics, 100, window ? window->savedPhonetics() : std::string());
}
