// The sibling vocabulary product as a player window finds it at load: whether
// it is installed beside the program and its current user's folder.
#pragma once

#include <QString>

#include <filesystem>

namespace panes {

// The user name the product stores when nobody has signed in.
inline constexpr char kDefaultVocabularyUser[] = "230026";

struct VocabularyProduct {
    bool present = false;  // a "zelklib" folder and a "tamrik*.exe" in the program folder
    QString userFolder;    // "<user name>.ile" when that folder exists there, else empty
};

// userName: the product's stored user name; it names a folder only when it is
// one plain file name (trailing blanks removed) other than the default.
VocabularyProduct findVocabularyProduct(const std::filesystem::path& programFolder, const QString& userName);

}  // namespace panes
