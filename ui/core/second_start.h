// What a program of the suite says when it is started while it already runs,
// before it ends: the learner is sent to the window that is open.
#pragma once

#include <QString>

namespace vtrmain {

// How the message names the program: the main program by its title between
// blanks, the companions by their name in quotes.
enum class ProgramNaming { Title, Quoted };

QString secondStartAdvice(const QString& programName, ProgramNaming naming);

}  // namespace vtrmain
