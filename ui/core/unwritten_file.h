// What the learner is told when a file of theirs (breaks, dictation, an excerpt,
// the settings) could not be written: what was not saved, the file, and what to check.
#pragma once

#include <QString>

#include <filesystem>

// "<what>没有保存：无法写入文件 <file>。请检查磁盘空间和文件夹的写入权限。", the file
// as a whole path (a relative one is taken from the program folder).
QString unwrittenFileMessage(const QString& what, const QString& file);
QString unwrittenFileMessage(const QString& what, const std::filesystem::path& file);
