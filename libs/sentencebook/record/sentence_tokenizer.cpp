/*
 * Cuts marked English into runs of word characters, runs of other text and single marker bytes,
 * one token per call. The position and the two mark states live in the object, so tokens must be
 * pulled in order from the start for a word's kind to be right.
 */
#include "sentence_tokenizer.h"

#include "platform/codepage.h"

int CSentenceTokenizer::Next(std::string& token, std::size_t* start) {
    token.clear();
    if (start) *start = pos_;
    if (pos_ >= text_.size()) return kEnd;
    const char c = text_[pos_];
    // A marker comes back as kText with an empty token, so a caller's loop may stop only on kEnd.
    if (IsMarker(c)) {
        if (c == '\x01') inKeyword_ = true;
        if (c == '\x02') inKeyword_ = false;
        if (c == '\x03') inNewword_ = true;
        if (c == '\x04') inNewword_ = false;
        ++pos_;
        return kText;
    }
    const std::size_t begin = pos_;
    if (IsWordChar(c)) {
        while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
        token.assign(text_.substr(begin, pos_ - begin));
        if (inKeyword_ && inNewword_) return kBoth;
        if (inKeyword_) return kKeyword;
        if (inNewword_) return kNewword;
        return kPlain;
    }
    // Text runs step over whole characters, so the trailing byte of a Chinese
    // character is never taken for a letter.
    while (pos_ < text_.size() && !IsWordChar(text_[pos_]) && !IsMarker(text_[pos_]))
        pos_ += platform::codepage::charLength(text_, pos_);
    token.assign(text_.substr(begin, pos_ - begin));
    return kText;
}
