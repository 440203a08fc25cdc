// The learner's data folder at start-up: made, or the learner is told which
// folder cannot be made and why, so nothing of theirs goes anywhere else.
#pragma once

#include <QString>

#include <system_error>

namespace vtrmain {

// The message naming the folder and why it cannot be used.
QString dataFolderFailure(const QString& folder, std::error_code error);

// Makes the data folder; when that fails, tells the learner and answers false.
bool makeDataFolder();

}  // namespace vtrmain
