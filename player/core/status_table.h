// What SetStatus does to a window's buttons, as data: one rule per button and
// status, and the status texts. A rule is a character: '+' enabled, '-'
// disabled, '.' left as it is, '2' enabled when the medium has two or more
// sentences; other characters are the window policy's own conditions.
#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace player {

struct StatusTable {
    std::vector<int> statuses;  // the columns of every rule string
    struct Row {
        QString tag;
        const char* rules;
    };
    std::vector<Row> rows;
    const char* waveWindow = "";   // EnableWaveWindow per column, same characters
    std::map<int, QString> texts;  // IndicateStatus text per status

    // The rule character of a tag in a status; '.' for a tag or status the table lacks.
    char rule(const QString& tag, int status) const;
    char waveWindowRule(int status) const;
    int column(int status) const;
};

// The main window's table.
const StatusTable& mainWindowStatusTable();

}  // namespace player
