// The subtitle pane of the video player: the lesson player's page events with
// the video's idle click (the subtitle plays from its head) and the usage hint
// after a left press on a subtitle, and the current subtitle shown in bold.
#pragma once

#include "lesson/lesson_page_text.h"

namespace lesson::video {

class VideoPageText : public LessonPageText {
public:
    using LessonPageText::LessonPageText;

    void EHtmlEventHandler(const platform::web::PageEvent& event) override;

    static QString usageHintText();

protected:
    std::vector<platform::web::ElementChange> currentEnglishLook(int n, bool on) const override;

private:
    // Asked after a left press on a subtitle while "DictUsageHint" holds; No ends it for good.
    void showUsageHint();
};

}  // namespace lesson::video
