// A sentence laid out on a canvas: words wrapped at a right edge, key words and
// new words styled by their mark bytes, chosen words left blank or underlined
// for recall, their rectangles collected, and the word under a point found by
// walking the text again exactly as it was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace lexpad {

// Display flags of CLongText::Draw and CLongText::HitTestWord; the bits combine.
inline constexpr int kChooseKeywords = 0x0001;     // words inside key-word marks are chosen
inline constexpr int kColourKeywords = 0x0002;     // key-word text in the key-word colour
inline constexpr int kUnderlineNewWords = 0x0004;  // new-word text underlined
inline constexpr int kItalicMarkedWords = 0x0008;  // key-word and new-word text italic
inline constexpr int kChooseAllWords = 0x0010;     // every word is chosen
inline constexpr int kChooseNewWords = 0x0080;     // words inside new-word marks are chosen
inline constexpr int kDrawChosenWords = 0x0100;    // chosen words drawn; else their place stays blank
inline constexpr int kUnderlineChosen = 0x0200;    // a line under the place of every chosen word
inline constexpr int kChooseRandomly = 0x0400;     // a random share of the other words is collected

struct TextRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const TextRect&) const = default;
};
using CRectVector = std::vector<TextRect>;

class CLongText {
public:
    // The sentence (code page 936 bytes with its mark bytes; a NUL ends it).
    std::string text;
    // Where the text is measured and drawn, with its font as it is; not owned.
    platform::canvas::Canvas* canvas = nullptr;
    // Width of one double-byte character in the canvas font (the owners measure "我").
    int doubleByteWidth = 0;

    // Walks the text from (startX, startY), wrapping at rightEdge to lineStartX
    // one lineHeight lower (0: 1.2 times the height of "Qoq"), and draws it.
    // With clearLists both lists are emptied first; with clearLists and collect
    // the chosen words (and the random share, randomShare 0: a sixth, 1: a
    // third, else two thirds of the candidates) are collected. The font keeps
    // the colour and style the last mark byte left. Returns the final pen y +
    // lineHeight + startY.
    int Draw(bool clearLists, int rightEdge, int flags, bool collect, int startX, int startY, int lineStartX,
             int lineHeight, platform::canvas::Bgr keywordColour, int randomShare);

    // The word under the point after the same walk with the same parameters,
    // drawing no text: -1, or (byte offset of the word, mark bytes counted) x
    // 65536 + its byte length; on a hit the outputs that are given get its left,
    // top, width and the word height.
    int HitTestWord(int pointX, int pointY, int rightEdge, int flags, int startX, int startY, int lineStartX,
                    int lineHeight, int* outLeft = nullptr, int* outTop = nullptr, int* outWidth = nullptr,
                    int* outHeight = nullptr);

    // The chosen words of the last collecting walk and their rectangles, pair by pair.
    const CRectVector& rectangles() const { return rectangles_; }
    const std::vector<std::string>& words() const { return words_; }

private:
    struct Walk;
    enum class Kind { Draw, HitTest };
    int walk(Walk& w);

    CRectVector rectangles_;
    std::vector<std::string> words_;
};

}  // namespace lexpad
