// One result of the word-frequency count: a word with its phonetic, meaning and
// count, kept and copied as a plain value.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

struct WordEntry {
    WordEntry(std::string word, std::string phonetic, std::string meaning, std::int32_t count)
        : word(std::move(word)), phonetic(std::move(phonetic)), meaning(std::move(meaning)), count(count) {}

    std::string word;
    std::string phonetic;
    std::string meaning;
    std::int32_t count;
};
