/*
 * Walks a related-words section byte by byte, gathers an item up to a comma or heading, and sends
 * it trimmed to the current list box, which changes from synonyms to antonyms at the second
 * heading.
 */
#include "dict/related_words.h"

#include <string>

#include "core/strings.h"
#include "dict/list_controls.h"

namespace cvn::dict {

void fillRelatedWordLists(std::string_view section, int synonymList, int antonymList) {
    constexpr std::size_t kHeading = 8;
    int list = synonymList;
    std::string item;
    auto flush = [&](bool evenEmpty) {
        if (item.empty() && !evenEmpty) return;
        std::string trimmed = item;
        trimmed.push_back('\0');
        Ltrim(trimmed.data());
        StrongRtrim(trimmed.data());
        addListString(list, trimmed.c_str());
        item.clear();
    };
    for (std::size_t i = kHeading; i < section.size(); ++i) {
        const auto byte = static_cast<unsigned char>(section[i]);
        if (byte == ',') {
            // A comma ends an item even when it is empty, so a,,b lists three rows.
            flush(true);
        } else if (byte == 0xB7) {
            flush(false);
            // The loop's own increment adds the eighth byte of the heading.
            i += kHeading - 1;
            list = antonymList;
        } else {
            item.push_back(static_cast<char>(byte));
        }
    }
    flush(false);
}

}  // namespace cvn::dict
