// The character references subtitle files carry in their text (&#39; &#x27;
// &amp; &lt; &gt; &quot; &apos; &nbsp;) turned into the characters they stand for.
#pragma once

#include <string>
#include <string_view>

namespace pellow {

// The reference that starts at text[pos] ('&'): its characters as ANSI text and
// its length in text; a length of 0 when no reference starts there (an unknown
// name, no ';', a number that is no character), so the '&' stays as it is.
struct DecodedReference {
    std::string text;
    std::size_t length = 0;
};
DecodedReference decodeReferenceAt(std::string_view text, std::size_t pos);

// Every reference of the ANSI text decoded; a non-breaking space becomes a blank.
std::string decodeCharacterReferences(std::string_view text);

}  // namespace pellow
