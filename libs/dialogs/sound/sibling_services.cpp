/*
 * Passes words to the suite's other programs by starting them with arguments. Both entry points
 * first look for the installed program; when it is absent, a dialog explains the feature and can
 * lead to a product page. Storing a word in the notebook takes more steps: the user's folder is
 * checked, then a text file is written, and only then is the program started.
 */
#include "sibling_services.h"

#include <filesystem>

#include "ansi_text.h"
#include "library_state.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "settings_store.h"
#include "shared_services.h"

namespace lexpad {
namespace {

namespace fs = std::filesystem;

struct ProductTexts {
    const char* feature;
    const char* notInstalled;
    const char* question;
    const char* page;
};

// The vocabulary case leaves the switch and takes the return below it, which also serves a value
// outside the enumeration. Without a default label, compilers can warn when a new product has no
// case.
ProductTexts textsOf(SiblingProduct product) {
    switch (product) {
        case SiblingProduct::Reading:
            return {"本功能在《Corvane英语Mirelle2》软件(或更高版本)的海量阅读文章中查找单词的用法",
                    "现在您还没有购买安装《Corvane英语Mirelle2》(或更高版本)",
                    "现在看《Corvane英语Mirelle2》的介绍吗？", "mirelle.htm"};
        case SiblingProduct::PhoneticDictionary:
            return {
                "本功能在《CorvaneSorvel》(其隶属于《Ondrel》1.3或更高版本)中查与该单词读音相近的易混淆词",
                "现在您还没有购买安装《Ondrel1.3》(或更高版本)", "现在看《Ondrel》的介绍吗？", "ondrel.htm"};
        case SiblingProduct::ContextDictionary:
            return {
                "本功能在《CorvaneDalmere2》软件(或更高版本)"
                "中查单词的详解、英文释义、词根分析、例句、近义词反义词等",
                "现在您还没有购买安装《CorvaneDalmere2》(或更高版本)", "现在看《CorvaneDalmere》的介绍吗？",
                "tamrik70_dict.htm"};
        case SiblingProduct::Sentence:
            return {"本功能在《Pellow3》软件(或更高版本)的海量句库中查找单词的用法",
                    "现在您还没有购买安装《Pellow3》(或更高版本)", "现在看《Pellow3》的介绍吗？",
                    "pellow.htm"};
        case SiblingProduct::Vocabulary:
            break;
    }
    return {"本功能将单词存入《Tamrik9》软件（或更高版本）的笔记本，以备以后学习",
            "现在您还没有购买安装合适版本的《Tamrik》", "现在看《Tamrik》的介绍吗？", "tamrik.htm"};
}

// The maker's page under the host's web base; empty while no base is set.
std::string makerPage(const char* page) {
    const std::string base = ReadVbSetting(libraryState().applicationName, "user", "PrimaryWebBase", "");
    if (base.empty()) return {};
    // Adds the slash only when the base lacks one, so base and page are joined by a single slash
    // whether or not the setting ends with it.
    return base + (base.back() == '/' ? "" : "/") + page;
}

void explainMissingProduct(SiblingProduct product, QWidget* owner) {
    const ProductTexts texts = textsOf(product);
    const QString gap = "\r\n\r\n";
    const QString text = QString::fromUtf8("Corvane英语软件的特点就是不同软件之间可以互动结合") + gap +
                         QString::fromUtf8("整合成为强大的英语学习集成平台") + gap +
                         QString::fromUtf8(texts.feature) + gap + QString::fromUtf8(texts.notInstalled) +
                         gap + QString::fromUtf8("所以不能使用本功能") + gap +
                         QString::fromUtf8(texts.question);
    const int answer = platform::ui::messageBox(
        {text, QString::fromUtf8("Corvane英语"), platform::ui::MessageButtons::YesNo}, owner);
    if (answer != platform::ui::kAnswerYes) return;
    const std::string page = makerPage(texts.page);
    // With no web base set, a Yes closes the dialog and opens nothing.
    if (!page.empty()) OpenUrl(page);
}

// A field of the hand-off file is one line.
std::string oneLine(std::string text) {
    // Each CR and each LF becomes its own space, so a CR LF pair turns into two spaces and the
    // byte count stays the same. A break left inside a field would shift all later lines of the
    // file.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// The user names a folder "<user>.ile" inside the program's folder and goes to
// the program as an argument: only a plain name that cannot pass for an option counts.
bool isPlainName(const std::string& name) {
    // The last test also refuses names with two dots in the middle, such as "a..b". An empty name
    // fails first, which keeps name[0] meaningful.
    return !name.empty() && name[0] != '-' && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

void SearchInSiblingProduct(SiblingProduct product, const std::string& text, QWidget* owner) {
    const auto program = siblingProgram(product);
    if (!program) {
        explainMissingProduct(product, owner);
        return;
    }
    const std::vector<std::string> arguments = siblingSearchArguments(text);
    // An empty argument list means there is nothing to search for: the program is not started and
    // no message appears.
    if (!arguments.empty()) startSiblingProgram(*program, arguments);
}

std::string digestWordFileText(const std::string& tag, const std::string& word, const std::string& phonetics,
                               const std::string& meaning, const std::string& extra) {
    // The word's line is marked with "#" and the phonetics' line with "@". An empty field still
    // keeps its line, so the result has four lines, or five when extra is given.
    std::string text = oneLine(tag) + "\r\n#" + oneLine(word) + "\r\n@" + oneLine(phonetics) + "\r\n" +
                       oneLine(meaning) + "\r\n";
    if (!extra.empty()) text += oneLine(extra) + "\r\n";
    return text;
}

void DigestToTamrik(const std::string& tag, const std::string& word, const std::string& phonetics,
                    const std::string& meaning, const std::string& extra, QWidget* owner) {
    const auto program = siblingProgram(SiblingProduct::Vocabulary);
    if (!program) {
        explainMissingProduct(SiblingProduct::Vocabulary, owner);
        return;
    }
    const fs::path folder = program->parent_path();
    const std::string user = ReadTamrikSetting("name", "230026");
    std::error_code error;
    // The name is tested before it becomes part of a path, so the folder lookup stays directly
    // inside the program's folder. The value passed above as second argument counts as no user at
    // all. With the error argument, a failed lookup yields false instead of an exception and ends
    // in the same message.
    if (user == "230026" || !isPlainName(user) ||
        !fs::is_directory(folder / platform::paths::fromAnsi(user + ".ile"), error)) {
        platform::ui::messageBox(
            {QString::fromUtf8(
                 "请先在《Tamrik》中登记一个用户名，之后才能使用本功能将单词存入该用户的笔记本"),
             QString::fromUtf8("Corvane英语")},
            owner);
        return;
    }
    const fs::path file = folder / "tmpfile" / "tmppellowdigest.txt";
    // The tmpfile folder is not created here: if it is missing, the digest fails with the message
    // below, and the program is not started.
    if (!fs::is_directory(file.parent_path(), error) ||
        !platform::files::writeAtomically(file, digestWordFileText(tag, word, phonetics, meaning, extra))) {
        platform::ui::messageBox(
            {QString::fromUtf8("摘录文件无法生成，摘录失败"), QString::fromUtf8("Corvane英语")}, owner);
        return;
    }
    startSiblingProgram(*program, vocabularyDigestArguments(user));
}

}  // namespace lexpad
