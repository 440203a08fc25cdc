// The video window's status rows: the lesson player's, with the fast buttons
// on while playing, repeating and repeating sentence by sentence, the excerpt
// button on in every state with sound but preview, and the settings button
// named as the video window names it.
#pragma once

#include <string>
#include <vector>

#include "player/core/status_table.h"

namespace lesson::video {

class VideoStatusRows {
public:
    explicit VideoStatusRows(const player::StatusTable& lessonTable);
    VideoStatusRows(const VideoStatusRows&) = delete;  // the table points into rules_
    VideoStatusRows& operator=(const VideoStatusRows&) = delete;
    const player::StatusTable& table() const { return table_; }

private:
    std::vector<std::string> rules_;  // owns the rule strings of the rows it adds or changes
    player::StatusTable table_;
};

// The settings button of the button groups and rows (the lesson player's "btSetting").
inline constexpr const char* kSettingsButton = "btSettings";

// The buttons the blank state between subtitles disables (Prev and Next stay usable).
std::vector<const char*> blankStateButtons();

}  // namespace lesson::video
