// The maker's sibling programs: where their configured install folder puts
// them, and starting them with an argument list (never through a shell).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lexpad {

enum class SiblingProduct { Reading, PhoneticDictionary, ContextDictionary, Sentence, Vocabulary };

// "<install folder><program file>" when the folder is configured and the file exists.
std::optional<std::filesystem::path> siblingProgram(SiblingProduct product);

// The arguments of a search in a sibling program: the text stays one argument,
// whatever blanks or quotes it holds. Leading dashes are dropped, so the text is
// never read as an option of the program; empty when nothing is left to search.
std::vector<std::string> siblingSearchArguments(const std::string& text);
// The arguments that hand the digest file to the vocabulary product's user.
std::vector<std::string> vocabularyDigestArguments(const std::string& user);

// Starts the program without waiting. ANSI arguments. False when it did not start.
bool startSiblingProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace lexpad
