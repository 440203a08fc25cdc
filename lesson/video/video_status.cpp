/*
 * Builds the video window's status table from a private copy of the lesson's, so the lesson table
 * stays unchanged. Changed rows point at strings kept in rules_, which must therefore live as long
 * as the table and never move.
 */
#include "video_status.h"

#include <map>

namespace lesson::video {

namespace {

// Rules by status; a status the lesson's table has but these do not name is left alone.
using RulesByStatus = std::map<int, char>;
const RulesByStatus kFastButtons{{0, '-'}, {1, '-'}, {2, '+'}, {3, '+'}, {11, '+'}, {14, '-'}};
const RulesByStatus kDigest{{0, '-'}, {1, '+'}, {2, '+'}, {3, '+'}, {11, '+'}, {14, '-'}};

}  // namespace

VideoStatusRows::VideoStatusRows(const player::StatusTable& lesson) : table_(lesson) {
    const std::vector<std::pair<QString, const RulesByStatus*>> changed{
        {"btFastBackward", &kFastButtons}, {"btFastForward", &kFastButtons}, {"btDigest", &kDigest}};
    // Reserved up front because a reallocation would move the strings and leave earlier c_str()
    // pointers dangling.
    rules_.reserve(changed.size() + table_.rows.size());
    auto rulesFor = [&](const RulesByStatus& byStatus) {
        std::string rules;
        // One character per status, in the table's own column order: statuses 0, 2, 5 with
        // kFastButtons give "-+.".
        for (int status : table_.statuses) {
            const auto it = byStatus.find(status);
            rules += it != byStatus.end() ? it->second : '.';
        }
        rules_.push_back(std::move(rules));
        return rules_.back().c_str();
    };
    for (const auto& [tag, byStatus] : changed) {
        const char* rules = rulesFor(*byStatus);
        bool found = false;
        for (auto& row : table_.rows)
            if (row.tag == tag) row.rules = rules, found = true;
        // A tag the lesson table lacks gets a new row at the end.
        if (!found) table_.rows.push_back({tag, rules});
    }
    for (auto& row : table_.rows)
        if (row.tag == "btSetting") row.tag = kSettingsButton;
}

std::vector<const char*> blankStateButtons() {
    return {"btRepeatSentence", "btAutoRepeat", "btPlaySentence", "btMarkSentence", "btDigest"};
}

}  // namespace lesson::video
