/*
 * Holds the one shared state, built on first use, and forms help references from it: page "a"
 * gives "pellowhelp.chm::htmlsrc/a.htm" by default.
 */
#include "library_state.h"

namespace lexpad {

namespace {
constexpr const char* kDefaultHelpFile = "pellowhelp.chm";
}

LibraryState& libraryState() {
    static LibraryState state;
    return state;
}

std::string helpPage(const std::string& page) {
    const std::string& file = libraryState().helpFile;
    return (file.empty() ? std::string(kDefaultHelpFile) : file) + "::htmlsrc/" + page + ".htm";
}

}  // namespace lexpad
