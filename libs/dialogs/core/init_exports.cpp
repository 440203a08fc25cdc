// The start-up exports: what the host hands the library, the skin folder and
// the sentence display mode.
#include <cstdlib>
#include <string>

#include "library_state.h"
#include "lexpad_exports.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "settings_store.h"

namespace {

constexpr std::uint16_t kDefaultSentenceDisplayMode = 6;

// Both initialisation exports end here.
void setSkinRootAndDisplayMode() {
    lexpad::LibraryState& state = lexpad::libraryState();
    // Skins are read-only resources: the data folder's own copy first, then the installed one.
    state.skinRoot = platform::paths::toAnsi(platform::paths::resourcePath("lexpadinterface")) + "/";
    const std::string mode = lexpad::ReadPellowSetting("SentenceDispMode", "6");
    char* end = nullptr;
    const long value = std::strtol(mode.c_str(), &end, 10);
    // A value that is not a whole number counts as missing.
    state.sentenceDisplayMode = (end == mode.c_str() || *end != '\0')
                                    ? kDefaultSentenceDisplayMode
                                    : static_cast<std::uint16_t>(value & 0xFFFF);
    state.sentenceDisplayModeRead = true;
}

}  // namespace

CVN_EXPORT void CVN_STDCALL bcNoteDictInit(int soundCentre) {
    lexpad::LibraryState& state = lexpad::libraryState();
    state.notebookLoaded = false;
    if (soundCentre > 0) state.soundCentre = soundCentre;
    setSkinRootAndDisplayMode();
}

CVN_EXPORT void CVN_STDCALL bcNoteDictInitEx(int soundCentre, int dictionarySlot, const char* applicationName,
                                             const char* dataFolder, int userSoundMode) {
    lexpad::LibraryState& state = lexpad::libraryState();
    state.userSoundMode = (userSoundMode & 0xFF) != 0;
    state.notebookLoaded = false;
    if (soundCentre > 0) state.soundCentre = soundCentre;
    state.dictionarySlot = dictionarySlot;
    state.applicationName = platform::codepage::fromC(applicationName);
    state.dataFolder = platform::codepage::fromC(dataFolder);
    if (!state.dataFolder.empty() && state.dataFolder.back() != '\\') state.dataFolder += '\\';
    setSkinRootAndDisplayMode();
}

CVN_EXPORT void CVN_STDCALL bcNoteDict_SetHelpFile(const char* helpFile) {
    lexpad::libraryState().helpFile = platform::codepage::fromC(helpFile);
}
