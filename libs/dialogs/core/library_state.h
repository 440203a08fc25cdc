// The dialogs library's process-wide state: what the host gave it at start-up
// and what its windows read (sound centre, dictionary slot, names and folders).
#pragma once

#include <cstdint>
#include <string>

namespace lexpad {

struct LibraryState {
    bool notebookLoaded = false;
    std::int32_t soundCentre = 0;     // 0: none
    std::int32_t dictionarySlot = 0;  // slot of this library's dictionary table, 0: none
    std::string applicationName;      // the host's settings application (ANSI)
    std::string dataFolder;           // empty or ending in "\"
    std::string skinRoot;             // "<skins folder>/lexpadinterface/"
    std::string helpFile;             // empty: the default help file
    bool userSoundMode = true;
    std::uint16_t sentenceDisplayMode = 0;
    bool sentenceDisplayModeRead = false;
    std::string userSoundPaths[2];
    // Set by a dialog that wrote a sentence record back or saved a notebook word
    // for it; cleared when such a dialog is made; the host asks for it afterwards.
    bool sentenceChanged = false;
};

LibraryState& libraryState();

// The help page reference "<help file>::htmlsrc/<page>.htm", with the default
// help file while the host has set none.
std::string helpPage(const std::string& page);

}  // namespace lexpad
