// The LoadAndShow exports: each runs its dialog modally on the selection the
// Init call built (nothing without one), then frees it and closes the book.
#include <memory>

#include "browse_form.h"
#include "practice_exports.h"
#include "practice_session.h"
#include "recite_form.h"
#include "speak_form.h"
#include "spell_form.h"
#include "test_player_form.h"

namespace {

// The form is built inside the callback, so without a selection no dialog is constructed at all.
// The setup step runs before exec because the modal loop blocks until the dialog closes. What exec
// returns is dropped; the caller gets the result of runOnSelection.
template <typename Form, typename Setup>
int showOnSelection(Setup setup) {
    return lexpad::runOnSelection([&] {
        auto form = std::make_unique<Form>();
        setup(*form);
        form->exec();
    });
}

// Each flag calls its setter only when it departs from the form's own defaults, so a plain call
// leaves the form as constructed.
int showSpell(bool allowSpeech, bool hideDegree, bool testLayout) {
    return showOnSelection<lexpad::TSpellForm>([&](lexpad::TSpellForm& form) {
        if (!allowSpeech) form.setAllowSpeech(false);
        if (hideDegree) form.hideDegree();
        if (testLayout) form.SetSpellTestLayout();
    });
}

}  // namespace

CVN_EXPORT int CVN_STDCALL bcSpell_LoadAndShow() {
    return showSpell(true, false, false);
}

// Only the low byte of speech counts: 0x101 allows speech, 0x100 does not.
CVN_EXPORT int CVN_STDCALL bcSpell_LoadAndShowNoDegree(int speech) {
    return showSpell((speech & 0xFF) != 0, true, false);
}

CVN_EXPORT int CVN_STDCALL bcSpell_LoadAndShowForTest(int speech) {
    return showSpell((speech & 0xFF) != 0, false, true);
}

CVN_EXPORT int CVN_STDCALL bcShuffleRecite_LoadAndShowNoDegree(int speech) {
    return showOnSelection<lexpad::TShuffleReciteForm>([&](lexpad::TShuffleReciteForm& form) {
        if ((speech & 0xFF) == 0) form.setAllowSpeech(false);
        form.hideDegree();
    });
}

CVN_EXPORT int CVN_STDCALL bcSpeak_LoadAndShow() {
    return showOnSelection<lexpad::TSpeakForm>([](lexpad::TSpeakForm&) {});
}

CVN_EXPORT int CVN_STDCALL bcBrowse_LoadAndShow() {
    return showOnSelection<lexpad::TBrowseForm>([](lexpad::TBrowseForm&) {});
}

// Needs no selection, so it bypasses runOnSelection and returns 1 however the dialog was closed.
CVN_EXPORT int CVN_STDCALL bcTestWmPlayer() {
    lexpad::TTestWmPlayerForm form;
    form.exec();
    return 1;
}
