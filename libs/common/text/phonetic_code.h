// The suite's ASCII phonetic notation (PhoneticCode) and its conversions to
// Unicode, UTF-8, RTF escapes and the second letter code, plus the reverse
// direction from IPA text that dictionary builders use.
//
// Codes: "/" ɛ (e before "2" in the new style), "0" ɔ/ɒ, "1" and "a" ɑ before
// ":" else a, "2" ə (ɜ before ":" in the new style), "3" ʌ, "4" θ, "5" ð,
// "6" ʃ, "7" ʒ, "8" ŋ, "9" æ, "X" ˌ, "i"/"u" ɪ/ʊ in the new style unless
// before ":"; every other character stands for itself.
#pragma once

#include <string>
#include <string_view>

// The Unicode symbol for the code character c followed by next (0 at the end).
char32_t phoneticSymbol(char c, char next, bool newStyle);

// One UTF-16 unit per ASCII code character. Bytes of 0x80 and above carry no
// phonetic meaning: they are read as ANSI (GB18030) text.
std::u16string PhoneticToUnicode(std::string_view code, bool newStyle);
std::string PhoneticToUtf8(std::string_view code, bool newStyle);
// Non-ASCII symbols as RTF Unicode control words ("\u601?").
std::string PhoneticToRtf(std::string_view code, bool newStyle);

// The second letter code: "'"->5 "/"->Z 0->R 1->B 2->E 3->Q 4->W 5->T 6->F
// 7->V 8->N 9->A, "[" -> "/ ", "]" -> "/".
std::string PronConvert(std::string_view code);

// IPA (UTF-8) to the new-style code: each symbol maps to the code that shows
// it again (eə -> "/2", ɔ and ɒ -> "0", ː -> ":", ˈ -> "'", tʃ -> "t6").
// Characters without a code (slashes, syllable dots, tone marks, digits,
// unknown symbols) are dropped.
std::string PhoneticFromUtf8(std::string_view ipa);
std::string PhoneticFromUnicode(std::u32string_view ipa);
