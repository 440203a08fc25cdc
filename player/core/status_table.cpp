/*
 * Turns a status and a button tag into a rule character, and holds the main window's table. The
 * status is first turned into a column index, which then picks the character in the button's rule
 * string or in the waveform's.
 */
#include "status_table.h"

#include <cstring>

#include "platform/utf8_text.h"

namespace player {

namespace {
using platform::msg;
}  // namespace

int StatusTable::column(int status) const {
    for (std::size_t i = 0; i < statuses.size(); ++i)
        if (statuses[i] == status) return static_cast<int>(i);
    return -1;
}

char StatusTable::rule(const QString& tag, int status) const {
    const int c = column(status);
    // An unknown status yields the rule that leaves the button alone, so it never disables
    // anything.
    if (c < 0) return '.';
    // The length check keeps the index inside a rule string shorter than the column list.
    for (const Row& row : rows)
        if (row.tag == tag && std::strlen(row.rules) > static_cast<std::size_t>(c)) return row.rules[c];
    return '.';
}

char StatusTable::waveWindowRule(int status) const {
    const int c = column(status);
    return c >= 0 && std::strlen(waveWindow) > static_cast<std::size_t>(c) ? waveWindow[c] : '.';
}

const StatusTable& mainWindowStatusTable() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid. The order of the statuses fixes the meaning of each rule string: status 11 is column
    // 5, where btPrev has '+'.
    static const StatusTable table{
        {0, 1, 2, 3, 5, 11, 14},
        {
            //                    0 1 2 3 5 11 14
            {"btOpenFile", "+---..."},     {"btCloseFile", "-+--..."},      {"btPlay", "-+-+---"},
            {"btAutoRepeat", "-2-----"},   {"btRepeatSentence", "-2-----"}, {"btPlaySentence", "-2....-"},
            {"btPrev", "-+.+-+-"},         {"btNext", "-+.+-+-"},           {"btABRepeatA", "-+.+..."},
            {"btABRepeatB", "------."},    {"btStop", "--++++."},           {"btPause", "--++++."},
            {"btDigest", "-+-+---"},       {"btLarger", "-+++-+-"},         {"btSmaller", "-+++-+-"},
            {"btFastBackward", "--+----"}, {"btFastForward", "--+----"},    {"btManageSentence", "-+--.--"},
            {"btSeperate", "-++-.--"},     {"btRecordMic", "---++-."},      {"btContrastWave", "---++-."},
            {"lsSentence", "-2-----"},
        },
        "-+++--.",
        {
            {0, QString()},
            {1, msg("状态：静止")},
            {2, msg("状态：正常播放")},
            {3, msg("状态：自由复读")},
            {5, msg("状态：跟读对比")},
            {11, msg("状态：自动逐句复读")},
            {14, msg("状态：预览")},
        },
    };
    return table;
}

}  // namespace player
