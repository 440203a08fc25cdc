// Small writers of the dictionary-object files over the library's own layouts
// and scramble tables, fed from rows of the shipped word list or by hand; and a
// list box that collects what it is sent.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dicttest {

struct SectionedEntry {
    std::string key;                      // ANSI
    std::array<std::string, 7> sections;  // ANSI
    int grade = 0;                        // 0 reads as 21
};

// Entries of the word list's rows whose word passes the test (at most `limit`).
std::vector<SectionedEntry> wordListEntries(const std::function<bool(const std::string&)>& take,
                                            std::size_t limit);

// Writes the 52-byte index (sorted by key without regard to case) and the text file.
void writeSectionedDictionary(const std::filesystem::path& index, const std::filesystem::path& text,
                              std::vector<SectionedEntry> entries);

struct ExplanationEntry {
    std::string key;
    std::string meaning;
    std::string examples;
};
void writeExplanationDictionary(const std::filesystem::path& index, const std::filesystem::path& text,
                                std::vector<ExplanationEntry> entries);

struct MeaningEntry {
    std::string word;
    std::string meaning;
    std::string phoneticAfterWord;     // within the word's 32 bytes
    std::string phoneticAfterMeaning;  // within the meaning's 64 bytes
};
void writeMeaningLibrary(const std::filesystem::path& path, std::vector<MeaningEntry> entries);

// A list box (platform window) that keeps the strings it receives.
class ListBox {
public:
    ListBox();
    ~ListBox();
    int handle() const { return handle_; }
    std::vector<std::string>& items() { return *items_; }

private:
    std::shared_ptr<std::vector<std::string>> items_;
    int handle_;
};

std::string ansi(const char* utf8);

}  // namespace dicttest
