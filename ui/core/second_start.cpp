/*
 * Builds the text for a program started a second time by joining a fixed opening, the program's
 * name as naming asks, and fixed advice.
 */
#include "ui/core/second_start.h"

namespace vtrmain {

QString secondStartAdvice(const QString& programName, ProgramNaming naming) {
    const QString named = naming == ProgramNaming::Title
                              ? " " + programName + "  "
                              : QString::fromUtf8("“") + programName + QString::fromUtf8("”。");
    return QString::fromUtf8("您已经启动了一份") + named +
           QString::fromUtf8("请使用已经打开的那一份窗口；如果找不到它，请注销后重新登录。");
}

}  // namespace vtrmain
