#include "exercises/cloze/cloze_launch.h"

#include <QPointer>

#include "exercises/cloze/cloze_options.h"
#include "exercises/cloze/cloze_pages.h"
#include "exercises/cloze/clozeform.h"
#include "exercises/cloze/clozesettingform.h"
#include "platform/paths.h"
#include "ui/windows/modal.h"

namespace cloze {

ClozeForm* startCloze(ClozeHost& host, const ClozeRequest& request, const std::filesystem::path& pageFolder) {
    const std::filesystem::path folder =
        pageFolder.empty() ? platform::paths::programPath("alltmpfile") : pageFolder;
    installFrameSets(folder);
    // What the page maker writes is not checked here: a page that is missing or
    // stale shows as such, or the window says it could not load it.
    writeClozePages({host.clozeBookSlot(), host.clozeLessonNo(), host.clozeOnlyMarked(),
                     fillBlankStyle(request.wordSource, request.difficulty), folder});
    host.hideForCloze();
    QPointer<ClozeForm> form = new ClozeForm(host, folder);
    if (!form->LoadHtml(request.showChinese, request.mode) || !form) return nullptr;
    form->show();
    return form;
}

void showClozeSettings(ClozeHost& host) {
    ClozeSettingForm dialog(host);
    vtrmain::runModal(&dialog);
}

}  // namespace cloze
